#pragma once
// Picks one loading tip and its picture when the loading screen starts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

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
};
