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
  // The icon objects the feature buttons registered. Weak: an icon destroyed with its panel
  // counts as absent.
  std::map<ESystemType, engine::Ref<engine::GameObject>> _SystemIconDic;

  DataEnum GetId() const override { return DataEnum::SystemOpen; }
  std::string InitData() override;
  // Opens the rebirth hall after a full clear, and the regional ranking once a run was cleared.
  void CtorLastCheck() override;

  // A feature beyond the stored list counts as open.
  bool IsOpen(ESystemType systemType) const;
  // Sets the flag, saves and raises SystemOpenUpDone with the id.
  void OpenSystem(int id);
  // The full unlock pass over every feature.
  void CheckAllSystemOpen();
  // The unlock pass for the features whose first condition counts `xianzhiEn`.
  void XianzhiCallCheck(XianZhiEnum xianzhiEn);
  bool IsPushWindows(ESystemType type) const;
  void PushWindowsTag(ESystemType type);
  // The pop-up queue was emptied (a new main scene): a feature queued but still closed has lost
  // its pop-up and may be queued again.
  void ForgetQueuedClosed();

  // The first icon registered for a feature stays.
  void InputCheckObj(ESystemType type, engine::GameObject* obj);
  void RemoveObj(ESystemType type);
  // Null when none is registered or it was destroyed.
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
