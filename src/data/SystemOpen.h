#pragma once
// One open flag per feature of the feature table.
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

  // A feature beyond the stored list counts as open.
  bool IsOpen(ESystemType systemType) const;
  bool IsPushWindows(ESystemType type) const;
  // Marks the unlock pop-up of a feature as queued (for the process only).
  void PushWindowsTag(ESystemType type) { isPushWindowsDic[static_cast<int>(type)] = true; }
  // Sets the feature's flag, saves and raises SystemOpenUpDone with the id as text. A feature
  // beyond the stored list is open already.
  void OpenSystem(ESystemType type);
  // The gate object that flights of the feature's icon land on: the first registration wins
  // until it is removed; a destroyed object no longer counts.
  void InputCheckObj(ESystemType type, engine::GameObject* obj);
  void RemoveObj(ESystemType type) { checkObjDic.erase(static_cast<int>(type)); }
  engine::GameObject* GetIconObj(ESystemType type) const;
  // The unlock pass for the features whose first condition counts `xianzhiEn`; its rules come
  // with the feature-unlock rules.
  virtual void XianzhiCallCheck(XianZhiEnum xianzhiEn) { (void)xianzhiEn; }
  void Save() { SaveRecord(_data); }

  std::string DocumentText() const override { return data_record::Write(_data); }
 protected:
  bool ReadDocument(const std::string& text, std::string& error) override {
    return ReadInto(_data, SystemOpenData{}, text, error);
  }
  void AfterLoad() override;
};
