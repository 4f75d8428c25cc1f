#pragma once
// A red dot bound to one data module and one key: it shows what the module's red-dot check
// answers at the last refresh. What refreshes it after FlushRed is template wiring (an
// EventCall on FlushRed calling ResetInit).
#include <string>

#include "core/DataEnum.h"
#include "engine/scene/GameObject.h"

class CheckRedAddin : public engine::Component {
 public:
  DataEnum data_ = DataEnum::Bass;
  std::string type_;
  engine::Ref<engine::GameObject> redShow;

  void OnEnable() override { ResetInit(); }

  void ResetInit();
  void MakeRed();
  void MakeRedFalse();
  void SetDataType(DataEnum tarData, const std::string& type);
  void SetTypeStr(const std::string& pareType) { type_ = pareType; }

 private:
  void Show(bool on);
};
