#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

// Which text table a LangConfigSetStr reads.
enum class LangEnum : int { Lang1 = 0, Lang2 = 1, Lang3 = 2 };

// Fills the text element on its object, once when it starts (or, when it starts before the
// tables have loaded, once they have), from a key set in the scene.
class LangConfigSetStr : public engine::Component {
 public:
  LangEnum _langEnum = LangEnum::Lang1;
  std::string _KeySet;

  void Start() override;

 private:
  void ShowText();
  engine::Routine ShowTextWhenLoaded();
};
