#pragma once
// The opening story ("DramaPanel"): one line more per second of scaled time, then the
// continue button. Offered once, at the first main-screen start of a new player.
#include <vector>

#include "engine/scene/GameObject.h"

class UIDramaPanel : public engine::Component {
 public:
  static constexpr const char* kPanelName = "DramaPanel";

  std::vector<engine::Ref<engine::GameObject>> gameList;
  engine::Ref<engine::GameObject> btn;
  int index = 0;
  float fdt = 1;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Next();
  void DeleteMy();

  // Opens the story over the main screen once, when this process found a new player's document.
  // It opens without the blurred backdrop, so the first-start panels that open over a
  // backdrop afterwards do not replace it.
  static void OfferAtFirstStart();

 private:
  bool finished_ = false;
};
