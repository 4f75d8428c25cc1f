#pragma once
// The announcement: the newest notice of the announcement table, a subscription offer where
// the platform has one, and the red dot of the main screen's entry that marks unseen notices.
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace corvane {

class UIGonggaoPannel : public engine::Component {
 public:
  static constexpr const char* kUpdateNotice = "UIDingyueUpdatePanel";

  engine::Ref<engine::Text> content;             // template
  engine::Ref<engine::GameObject> dingyueBtn;    // template

  void Start() override;
  void ReInit();
  void DingyueBtnClick();
};

// The red dot on the announcement entry; the entry's button calls `ClickBtn`.
class UIGonggaoRedShow : public engine::Component {
 public:
  void Start() override;
  void ClickBtn();
};

// Notices of the subscription flow: all they do is in their templates.
class UIDingyueUpdatePanel : public engine::Component {};
class UIDingyueShouquanPanel : public engine::Component {};

}  // namespace corvane
