#pragma once
// The boss detail panel: the current level boss's name, head, hit points, description, its
// three defences with what owned artifacts take off them, and the rewards of a win. Its fight
// button starts the boss fight.
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class UIBossDetailPanel : public engine::Component {
 public:
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtHp;
  engine::Ref<engine::Text> txtDesc;
  engine::Ref<engine::Image> imgHead;
  engine::Ref<engine::GameObject> JianDefend;
  engine::Ref<engine::GameObject> QiangDefend;
  engine::Ref<engine::GameObject> DaoDefend;
  std::shared_ptr<engine::TemplateAsset> itemPref;
  engine::Ref<engine::GameObject> rewardParent;
  int bossId = 0;

  void Start() override { Init(); }
  void Init();
  void OnFightClick();
  void Close();

  // A defence as the rows show it: one decimal and a percent sign ("15.0%").
  static std::string Percent(float percent);

 private:
  bool fighting_ = false;
};
