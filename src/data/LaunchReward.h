#pragma once
// A once-a-day reward for starting the game from a place the host platform offers (its
// sidebar, a shortcut on the home screen). The two modules differ only in their id, their
// record and the platform question; the caller pays the reward.
#include <string>

#include "core/PlatformMgr.h"
#include "data/BassData.h"

template <DataEnum Id, typename Record, bool (PlatformMgr::*StartedFromThere)()>
class LaunchReward : public BassData {
 public:
  // Today's reward was taken.
  bool isAward = false;

  DataEnum GetId() const override { return Id; }
  std::string InitData() override {
    isAward = false;
    return DocumentText();
  }
  void NextDay() override {
    isAward = false;
    Save();
  }
  // The badge shows until today's reward is taken, wherever the game was started from.
  bool CheckRed(const std::string&) override { return !isAward; }
  bool RunRed(const std::string&) override { return true; }

  bool IsAward() { return !isAward && (PlatformMgr::Instance().*StartedFromThere)(); }
  bool GetAward() {
    if (!IsAward()) return false;
    isAward = true;
    Save();
    return true;
  }
  void Save() { SaveRecord(Record{isAward}); }

  std::string DocumentText() const override { return data_record::Write(Record{isAward}); }

 protected:
  // Offer to go there: the reward is open but the game was not started from there.
  bool IsShowGo() { return !isAward && !(PlatformMgr::Instance().*StartedFromThere)(); }
  bool ReadDocument(const std::string& text, std::string& error) override {
    Record rec;
    if (!ReadInto(rec, Record{}, text, error)) return false;
    isAward = rec.isAward;
    return true;
  }
};
