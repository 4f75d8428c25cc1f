#pragma once
// The boss entry of the main screen: the head and name of the current level's boss while it
// can be challenged, hidden otherwise. A menu button on the same object opens the detail panel.
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class BossEnterBtn : public engine::Component {
 public:
  engine::Ref<engine::Image> imgHead;
  engine::Ref<engine::Text> txtName;

  void Start() override;
  void OnDestroy() override;

  // Visibility, head and name. Also bound to MissionRefresh in the template: the third
  // mission becoming met must show the entry at once, not at the next level change.
  void Refresh();
  // Whether the entry shows now, from the mission chain, the full clears and the level.
  static bool IsChallengeable();

 private:
  void OnFlushLevel(const std::string&, const std::string&, const std::string&);
  bool listening_ = false;
  // The head is loaded again only when the boss changes (the refresh runs on every kill).
  int headShownFor_ = 0;
};
