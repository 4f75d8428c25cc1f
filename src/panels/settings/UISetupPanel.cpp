/*
 * Connects the settings buttons to the Setup module and the platform layer. A switch method stores
 * the new value and then sets its pair of buttons from that value, while ResetInit reads both
 * switches back from the module. The developer gestures count taps in two members that Start sets
 * to 0, so the taps have to be made while the same panel stays open.
 */
#include "panels/settings/UISetupPanel.h"

#include "core/GlobalFunc.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/Setup.h"
#include "data/WuXue.h"
#include "engine/reflect/Fields.h"

REGISTER_COMPONENT(UISetupPanel, engine::Component) {
  type.Field("CloseSoundBtn", &UISetupPanel::CloseSoundBtn);
  type.Field("OpenSoundBtn", &UISetupPanel::OpenSoundBtn);
  type.Field("CloseMusicBtn", &UISetupPanel::CloseMusicBtn);
  type.Field("OpenMusicBtn", &UISetupPanel::OpenMusicBtn);
  type.Field("txtOpenId", &UISetupPanel::txtOpenId);
  type.Method("ResetInit", &UISetupPanel::ResetInit);
  type.Method("ShowOpenId", &UISetupPanel::ShowOpenId);
  type.Method("CloseSound", &UISetupPanel::CloseSound);
  type.Method("OpenSound", &UISetupPanel::OpenSound);
  type.Method("CloseMusic", &UISetupPanel::CloseMusic);
  type.Method("OpenMusic", &UISetupPanel::OpenMusic);
  type.Method("CopyId", &UISetupPanel::CopyId);
  type.Method("DeleteMyAllData", &UISetupPanel::DeleteMyAllData);
  type.Method("Add10Yi", &UISetupPanel::Add10Yi);
  type.Method("RestartGame", &UISetupPanel::RestartGame);
  type.Method("Close", &UISetupPanel::Close);
}

namespace {
Setup& Settings() { return PlayerData::GetDataForId<Setup>(DataEnum::Setup); }

// One switch as a pair of buttons: the "open" one while on, the "close" one while off.
void ShowPair(const engine::Ref<engine::GameObject>& openBtn, const engine::Ref<engine::GameObject>& closeBtn, bool on) {
  if (openBtn.IsLive()) openBtn->SetActive(on);
  if (closeBtn.IsLive()) closeBtn->SetActive(!on);
}
}  // namespace

void UISetupPanel::Start() {
  testCntAdd = 0;
  testJinbi = 0;
  ResetInit();
  ShowOpenId();
}

void UISetupPanel::ResetInit() {
  ShowPair(OpenSoundBtn, CloseSoundBtn, Settings().IsSound());
  ShowPair(OpenMusicBtn, CloseMusicBtn, Settings().IsMuisc());
}

void UISetupPanel::ShowOpenId() {
  if (txtOpenId.IsLive()) txtOpenId->SetText("ID:" + PlatformMgr::Instance().GetPlatformOpenId());
}

void UISetupPanel::CloseSound() {
  Settings().SetSound(false);
  ShowPair(OpenSoundBtn, CloseSoundBtn, false);
}

void UISetupPanel::OpenSound() {
  Settings().SetSound(true);
  ShowPair(OpenSoundBtn, CloseSoundBtn, true);
}

void UISetupPanel::CloseMusic() {
  Settings().SetMuisc(false);
  ShowPair(OpenMusicBtn, CloseMusicBtn, false);
}

void UISetupPanel::OpenMusic() {
  Settings().SetMuisc(true);
  ShowPair(OpenMusicBtn, CloseMusicBtn, true);
}

void UISetupPanel::CopyId() {
  PlatformMgr::Instance()._CurSDKBass->CopyOpenId();
  GlobalFunc::Log("CopyId");
}

bool UISetupPanel::IsDeveloper() { return PlatformMgr::Instance().IsGM(); }

void UISetupPanel::DeleteMyAllData() {
  // The developer check comes before the count, so taps by other players leave the counter
  // unchanged.
  if (!IsDeveloper()) return;
  ++testCntAdd;
  // The count isn't reset after clearing, so tap 32 clears again, as does each further tap until
  // the panel closes.
  if (testCntAdd <= kClearTaps) return;
  // The scene stays: a developer clears the stored progress and reloads when it suits.
  PlayerData::Instance().ClearData();
  // The save follows the clearing, so that it works from the cleared data.
  PlatformMgr::Instance().SaveCloudCacahe(false);
}

void UISetupPanel::Add10Yi() {
  if (!IsDeveloper()) return;
  ++testJinbi;
  // RestartGame raises the same counter, so its taps count here too: 5 there and 11 here make 16,
  // which is above 15, and the hook runs.
  if (testJinbi <= kAdd10YiTaps) return;
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).GMSetJianyi();
  // Closing also ends the count, since a newly opened panel starts again from 0.
  Close();
}

void UISetupPanel::RestartGame() {
  if (!IsDeveloper()) return;
  ++testJinbi;
  // Taps on Add10Yi count here as well: after 5 of them, the first tap on this control makes 6 and
  // restarts at once.
  if (testJinbi <= kRestartTaps) return;
  PlayerData::Instance().Restart();
  Close();
}

void UISetupPanel::Close() { engine::GameObject::Destroy(gameObject()); }
