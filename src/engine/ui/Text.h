#pragma once
#include <string>

#include "engine/scene/PointerEvents.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic, public ITextView {
 public:
  Text() { raycastTarget = false; }
  const std::string& text() const { return text_; }
  void SetText(const std::string& t) { text_ = t; }
  std::string ViewText() const override { return text_; }

  float fontSize = 36;

 private:
  friend struct TextRegistration;
  std::string text_;
};

}  // namespace engine
