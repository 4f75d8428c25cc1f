#pragma once
// The developer panel "GM": a row of buttons for testers (currency, levels, missions, parts of
// the save, the ranking mode, the fight background, the attribute panel). It exists only in
// developer mode, and a press of G removes it for the rest of the scene. Every handler is
// bound in the template.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

class GM : public engine::Component {
 public:
  engine::Ref<engine::GameObject> root;          // template
  engine::Ref<engine::InputField> wuXueLevel;    // template: the target level of the art upgrade
  bool isUIShow = true;
  int index = 0;

  void Start() override;
  void Update() override;

  void ClearData();
  void AddCurrency();
  void UpgradeCurSelctWuXue();
  void OpenAttributeDebugPanel();
  void NextMission();
  void LeanAllWuxue();
  void LogGameTime();
  void OpenZhenWuDian();
  void NextLevel();
  void AddJianYi();
  void MoniResetDay();
  void SubTalent();
  void SwitchRealRank();
  void SwitchNoTrueRank();
  void Add10Rank();
  void SetEmptyIdShop();
  void ResetBagLv();
  void NextBG();
  void ResetBG();
  void SwitchID1();
  void SwitchID2();

  static constexpr const char* kWuXuePanelPath = "Canvas/RootPanel/MainPanel/TopLayer/UIWuXuePanel";
  static constexpr const char* kFightBGPath = "Canvas/RootPanel/FightUI/MovablePlarform/Scene";

 private:
  static void ApplyLevelBG();
};
