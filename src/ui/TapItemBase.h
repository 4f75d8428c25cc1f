#pragma once
// The tabs of a tab group: the base that keeps the selection flag and the tab's sub-panel,
// and the looks of the game's tab kinds.
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

class TapGroup;

class TapItemBase : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _Parent;
  std::string _ClickPanelName;
  engine::Ref<engine::GameObject> _ClickPanel;
  engine::Ref<TapGroup> _tapArray;
  bool isClickState = false;
  int _index = 0;

  virtual void ResetState(bool State) { isClickState = State; }
  void SetClickState(bool State) { isClickState = State; }
  // Shows this tab as selected, without its group.
  void ClickItem() { ResetState(true); }
  void SetTapInfo(TapGroup* tapGroup, int index);
  int GetIndex() const { return _index; }

  // Opens this tab's sub-panel under `_Parent`; a panel that arrives after the player left
  // the tab is destroyed at once.
  void CreateNext();
  void ExitNext();
};

class TapItem : public TapItemBase {
 public:
  engine::Ref<engine::GameObject> ClickState;
  engine::Ref<engine::GameObject> NormalState;

  void ResetState(bool State) override;
};

// The martial-arts page's tab: the same look as TapItem.
class WuXueTap : public TapItem {};

// The main menu's tab: grows and rises while selected, and raises the panel events of the page
// it stands for when its selection changes.
class MenuTapItem : public TapItemBase {
 public:
  engine::Ref<engine::RectTransform> layoutGroup;
  engine::Ref<engine::GameObject> ChooseBg;
  engine::Vec2 normalScale{1, 1};
  engine::Vec2 offsetScale{0.2f, 0.2f};
  engine::Ref<engine::RectTransform> rect;
  float normalWidth = 171;
  bool isFirst = true;
  engine::Vec2 size;
  engine::Vec2 srcPos{0, 0};

  void Start() override;
  void ResetState(bool State) override;
};
