#pragma once
// The extra value the pop-up queue hands to a panel it opened.
#include <string>

#include "engine/scene/Component.h"

class AddExValueAddin : public engine::Component {
 public:
  std::string value;

  void SetValue(const std::string& value_) { value = value_; }
};
