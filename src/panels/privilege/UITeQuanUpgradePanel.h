#pragma once
// The level-up panel the privilege module opens after a rise: the old and the new level, the
// new level's privileges beside the old values, and the new level's gift package to claim.
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class Text;
}
class UIItem;

class UITeQuanUpgradePanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtOldLv;
  engine::Ref<engine::Text> txtNewLv;
  engine::Ref<engine::GameObject> teQuanDetail;
  std::vector<engine::Ref<engine::GameObject>> additiveList;
  std::vector<engine::Ref<UIItem>> packageItemList;

  void Init(int oldlv);
  void Clear();
  void OnGetClick();
};
