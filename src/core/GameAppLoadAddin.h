#pragma once
// Picks one loading tip and its picture when the loading screen starts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GameAppLoadAddin : public engine::Component {
 public:
  // Only the length counts: the number of choices.
  std::vector<int32_t> randomArray;
  std::vector<std::string> randomTips;  // text keys
  std::vector<engine::Image*> randomImage;
  engine::Text* TextShow = nullptr;

  void Start() override;
  void DeleteMy();

 private:
  // Shows the tip's text once the text tables have loaded (the key until then).
  engine::Routine ShowTipWhenLoaded(engine::Ref<engine::Text> text, std::string key);
};
