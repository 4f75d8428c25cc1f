#pragma once
// One selected tab per group: a click list fired when a tab becomes selected and a leave list
// fired when it stops being selected. Missing or out-of-range inputs (a click list without an
// entry per tab, a leave list of another length, an index outside the tabs) are errors of the
// game's rules: they throw and leave the selection as it was.
#include <string>
#include <vector>

#include "engine/reflect/Fields.h"
#include "engine/scene/GameObject.h"
#include "ui/TapItemBase.h"

class TapGroup : public engine::Component {
 public:
  std::vector<engine::Ref<TapItemBase>> _tapArray;
  std::vector<engine::BoundEvent> _tapClickArray;
  std::vector<engine::BoundEvent> _tapExitArray;
  int index = 0;
  bool isInit = false;

  void Start() override { InitMenul(); }
  void OnDestroy() override;

  void InitMenul();
  void ClickItem(TapItemBase* item);
  // The tab buttons' binding: the tab item at this path under the group's object.
  void ClickItemAt(const std::string& tabPath);
  void ChangeTapToIndex(int ToIndex);
  // The index as decimal text (the first argument of SwitchMainTap).
  void ChangeTapToIndexText(const std::string& ToIndex);

  int Index() const { return index; }
  void SetIndex(int value) { index = value; }
  int GetTapNum() const { return static_cast<int>(_tapArray.size()); }
  TapItemBase* GetTapItem(int i) const;

 private:
  void CheckLists() const;
};
