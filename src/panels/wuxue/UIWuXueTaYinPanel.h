#pragma once
// The imprint bench: a learnt art (not of red quality) becomes one more piece of its book for
// the materials of its quality; the art stays learnt. Also the result panel and the lock look
// of the bench's entry on the martial-arts page.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/UIItem.h"
#include "ui/UIItemResumeState.h"

class UIWuXueTaYinPanel : public engine::Component {
 public:
  static constexpr const char* kSelectPanel = "UIWuXueTaYinSelectPanel";
  static constexpr const char* kSuccessPanel = "UIWuXueTaYinSuccessPanel";

  std::vector<engine::Ref<UIItemResumeState>> resumeItems;
  // The slot: children "UIItem", "txtName", "chooseTip" and "addIcon".
  engine::Ref<engine::GameObject> tayinItem;
  int curWuXueId = 0;

  void Start() override { Init(); }

  void Init();
  void Refresh();
  void Select(int itemIndex);
  void OnChooseFinish(int wuxueId);
  void OnChooseClick();
  void OnTaYinClick();

  // The kind's name in the confirmation ("jianfa" ... "neigong"); empty for any other kind.
  static std::string KindName(int kind);

 private:
  engine::GameObject* SlotChild(const char* name) const;
  void ShowDefaultMaterials();
  void Imprint();
};

class UIWuXueTaYinSuccessPanel : public engine::Component {
 public:
  static constexpr const char* kTowerPanel = "UILingLongTaPanel";

  engine::Ref<engine::Text> txtGet;
  engine::Ref<UIItem> item;

  void Init(int wuxueId);
  void OnGoToClick();
};

class WuXueTaYinBtn : public engine::Component {
 public:
  // A lock object with a text element among its children.
  engine::Ref<engine::GameObject> lockTip;

  void Start() override;
  // Bound in the template to the feature-open event too, so the lock goes once the feature
  // opens while the page is shown.
  void Refresh();
};
