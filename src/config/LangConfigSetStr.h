#pragma once
#include <string>

#include "engine/scene/Component.h"

// Which text table a LangConfigSetStr reads.
enum class LangEnum : int { Lang1 = 0, Lang2 = 1, Lang3 = 2 };

// Fills the text element on its object, once when it starts, from a key set in the scene.
class LangConfigSetStr : public engine::Component {
 public:
  LangEnum _langEnum = LangEnum::Lang1;
  std::string _KeySet;

  void Start() override;
};
