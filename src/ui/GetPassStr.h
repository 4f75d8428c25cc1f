#pragma once
// Shows a text of its template deciphered by the save codec, three times over, on its own
// text element.
#include <string>

#include "engine/scene/Component.h"

class GetPassStr : public engine::Component {
 public:
  std::string miwen;  // template: the enciphered text

  void Start() override;
};
