/*
 * Wraps the game's modules in subclasses that write a line such as "Currency.InitData" to a shared
 * journal and then pass the call on to the real module. A test points the journal at its own
 * vector, builds the player data from this list and reads the order of the calls back. The journal
 * pointer and the scripted day answers are process-wide, so what one test sets there stays until
 * it is changed back.
 */
#include "support/data/RecordingModules.h"

#include "data/AdsFinishData.h"
#include "data/Bag.h"
#include "data/AdsCntBuy.h"
#include "data/Cebianlan.h"
#include "data/ChongZhi.h"
#include "data/Currency.h"
#include "data/DataSync.h"
#include "data/DuiJue.h"
#include "data/Equipment.h"
#include "data/Fangshi.h"
#include "data/Feel.h"
#include "data/Guid.h"
#include "data/Level.h"
#include "data/LingLongTa.h"
#include "data/LoginTime.h"
#include "data/Mission.h"
#include "data/OfflineReward.h"
#include "data/Pay.h"
#include "data/PlayerRank.h"
#include "data/Qitiandenglu.h"
#include "data/Setup.h"
#include "data/ShiLi.h"
#include "data/Shop.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "data/Share.h"
#include "data/Tianjiazhuomian.h"
#include "data/WuLinDaHui.h"
#include "data/WuXue.h"
#include "data/Xianzhi.h"
#include "data/YaoQingReward.h"
#include "data/YuQi.h"
#include "data/ZJShiLian.h"
#include "data/ZhenWuDian.h"

namespace testing_support {

// Returns the pointer by reference: assigning a vector's address starts the notes, assigning null
// stops them. The vector is not owned here, so the pointer must be reset before that vector dies,
// or the next hook writes through a dangling pointer.
std::vector<std::string>*& ModuleJournal() {
  static std::vector<std::string>* journal = nullptr;
  return journal;
}

// One queue for the whole process; answers a test leaves unused are given to the next day check,
// even one in a later test.
std::vector<bool>& ScriptedNewDays() {
  static std::vector<bool> days;
  return days;
}

namespace {
// The note is written before the module's own hook runs, so when a hook calls into another
// recorded module, the caller stands before the callee in the journal.
template <typename T>
class Recording : public T {
 public:
  std::string InitData() override {
    Note("InitData");
    return T::InitData();
  }
  void CtorLastCheck() override {
    Note("CtorLastCheck");
    T::CtorLastCheck();
  }
  void NextDay() override {
    Note("NextDay");
    T::NextDay();
  }

 protected:
  void Note(const std::string& what) const {
    // The call needs this-> because Key comes from a base that depends on T.
    if (auto* j = ModuleJournal()) j->push_back(this->Key() + "." + what);
  }
};

// The five modules with a rebirth hook.
template <typename T>
class RecordingRebirth : public Recording<T> {
 public:
  void Restart() override {
    this->Note("Restart");
    T::Restart();
  }
};

class RecordingLoginTime : public Recording<LoginTime> {
 public:
  // A scripted answer replaces the module's own check, which then does not run at all. With the
  // script {true, false} the first call reports a new day, the second does not, and the third
  // falls through to LoginTime.
  bool CheckNextDay() override {
    Note("CheckNextDay");
    auto& script = ScriptedNewDays();
    if (script.empty()) return LoginTime::CheckNextDay();
    bool next = script.front();
    script.erase(script.begin());
    return next;
  }
};

class RecordingFangshi : public Recording<Fangshi> {
 public:
  void GetAwardFromTime() override {
    Note("GetAwardFromTime");
    Fangshi::GetAwardFromTime();
  }
};

class RecordingWuXue : public Recording<WuXue> {
 public:
  void CheckUpgradeDirty() override {
    Note("CheckUpgradeDirty");
    WuXue::CheckUpgradeDirty();
  }
};

// The calls of the rebirth hall and the talents into modules whose rules come later.
class RecordingDuiJue : public Recording<DuiJue> {
 public:
  void PassAllAddCnt() override {
    Note("PassAllAddCnt");
    DuiJue::PassAllAddCnt();
  }
  void InitTalent() override {
    Note("InitTalent");
    DuiJue::InitTalent();
  }
};

class RecordingShiLi : public Recording<ShiLi> {
 public:
  void AddMyShiLiValue() override {
    Note("AddMyShiLiValue");
    ShiLi::AddMyShiLiValue();
  }
};

class RecordingShop : public Recording<Shop> {
 public:
  void TrySetShenQiGuiBinLv() override {
    Note("TrySetShenQiGuiBinLv");
    Shop::TrySetShenQiGuiBinLv();
  }
};

template <typename T>
PlayerData::ModuleFactory Make() {
  // Gives back a factory, not a module, so each call makes a fresh one. The conversion to the base
  // pointer is spelled out because the lambda would otherwise return a unique_ptr to T.
  return [] { return std::unique_ptr<BassData>(std::make_unique<T>()); };
}
}  // namespace

std::vector<PlayerData::ModuleFactory> RecordingModules() {
  // The position in this list is the order the registry gets. A module with an extra hook needs
  // its own recorder here; wrapped in plain Recording it still works, but that hook leaves no
  // note.
  return {Make<RecordingRebirth<Currency>>(), Make<Recording<Setup>>(),        Make<RecordingRebirth<Level>>(),
          Make<RecordingWuXue>(),             Make<Recording<YuQi>>(),         Make<Recording<AdsFinishData>>(),
          Make<Recording<Xianzhi>>(),         Make<Recording<Bag>>(),          Make<RecordingRebirth<Equipment>>(),
          Make<RecordingShop>(),              Make<Recording<OfflineReward>>(), Make<Recording<Mission>>(),
          Make<RecordingFangshi>(),           Make<RecordingRebirth<ZhenWuDian>>(), Make<Recording<Pay>>(),
          Make<Recording<Guid>>(),            Make<Recording<SystemOpen>>(),   Make<Recording<Qitiandenglu>>(),
          Make<Recording<PlayerRank>>(),      Make<Recording<DataSync>>(),     Make<RecordingDuiJue>(),
          Make<Recording<Cebianlan>>(),       Make<Recording<YaoQingReward>>(), Make<RecordingRebirth<Talent>>(),
          Make<RecordingShiLi>(),             Make<Recording<Feel>>(),         Make<Recording<Tianjiazhuomian>>(),
          Make<Recording<ZJShiLian>>(),       Make<Recording<WuLinDaHui>>(),   Make<Recording<LingLongTa>>(),
          Make<Recording<TeQuan>>(),          Make<Recording<ChongZhi>>(),     Make<RecordingLoginTime>(),
          Make<Recording<AdsCntBuy>>(),     Make<Recording<Share>>()};
}

}  // namespace testing_support
