#pragma once
// One open flag per feature of the feature table. A feature opens when its unlock condition,
// written in condition counters, holds: at once, or through the unlock pop-up, which marks it
// open once it has been shown.
#include <map>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/BassData.h"
#include "engine/scene/GameObject.h"

struct SystemOpenData {
  // Position i is the flag of feature id i + 1.
  std::vector<bool> data;
  DATA_FIELDS(SystemOpenData, data)
};

class SystemOpen : public BassData {
 public:
  SystemOpenData _data;
  // Feature id -> true once its unlock pop-up was queued; for the process only.
  std::map<int, bool> isPushWindowsDic;
  // Feature id -> its registered gate object.
  std::map<int, engine::Ref<engine::GameObject>> checkObjDic;

  DataEnum GetId() const override { return DataEnum::SystemOpen; }
  std::string InitData() override;
  // Opens the rebirth hall after a full clear, and the regional ranking once a run was cleared.
  void CtorLastCheck() override;

  // A feature beyond the stored list counts as open.
  bool IsOpen(ESystemType systemType) const;
  bool IsPushWindows(ESystemType type) const;
  // Marks the unlock pop-up of a feature as queued (for the process only).
  void PushWindowsTag(ESystemType type) { isPushWindowsDic[static_cast<int>(type)] = true; }
  // Sets the feature's flag, saves and raises SystemOpenUpDone with the id as text. A feature
  // beyond the stored list is open already.
  void OpenSystem(ESystemType type);
  void OpenSystem(int id) { OpenSystem(static_cast<ESystemType>(id)); }
  // The full unlock pass over every feature.
  void CheckAllSystemOpen();
  // The unlock pass for the features whose first condition counts `xianzhiEn`.
  void XianzhiCallCheck(XianZhiEnum xianzhiEn);
  // The pop-up queue was emptied (a new main scene): a feature queued but still closed has lost
  // its pop-up and may be queued again.
  void ForgetQueuedClosed();
  // The gate object that flights of the feature's icon land on: the first registration wins
  // until it is removed; a destroyed object no longer counts.
  void InputCheckObj(ESystemType type, engine::GameObject* obj);
  void RemoveObj(ESystemType type) { checkObjDic.erase(static_cast<int>(type)); }
  engine::GameObject* GetIconObj(ESystemType type) const;
  void Save() { SaveRecord(_data); }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, SystemOpenData{}, text, error);
  }
  void AfterLoad() override;

 private:
  // One feature's step of the unlock passes.
  void CheckOne(int id);
};
