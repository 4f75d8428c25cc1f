/*
 * Switches the dot by the answer of the module that data_ selects, with type_ as the key.
 * Enabling, ResetInit and SetDataType ask CheckRed, MakeRed asks RunRed, and MakeRedFalse hides
 * the dot without asking.
 */
#include "ui/CheckRedAddin.h"

#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(CheckRedAddin, engine::Component) {
  type.Field("data_", &CheckRedAddin::data_);
  type.Field("type_", &CheckRedAddin::type_);
  type.Field("redShow", &CheckRedAddin::redShow);
  type.Method("ResetInit", &CheckRedAddin::ResetInit);
  type.Method("MakeRed", &CheckRedAddin::MakeRed);
  type.Method("MakeRedFalse", &CheckRedAddin::MakeRedFalse);
  type.Method("SetTypeStr", &CheckRedAddin::SetTypeStr);
}

void CheckRedAddin::Show(bool on) {
  if (redShow.IsLive()) redShow->SetActive(on);
}

// An unregistered module id is an error of the template (GetDataForId throws).
void CheckRedAddin::ResetInit() { Show(PlayerData::Instance().GetDataForId(data_).CheckRed(type_)); }

void CheckRedAddin::MakeRed() { Show(PlayerData::Instance().GetDataForId(data_).RunRed(type_)); }

void CheckRedAddin::MakeRedFalse() { Show(false); }

void CheckRedAddin::SetDataType(DataEnum tarData, const std::string& type) {
  // Module and key are both set before the refresh, so the new module is not asked about the old
  // key.
  data_ = tarData;
  type_ = type;
  ResetInit();
}
