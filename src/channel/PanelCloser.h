#pragma once
// A close button of a notice that has no component of its own: destroys the object named in
// `panel` (the notice's root).
#include "engine/scene/GameObject.h"

namespace corvane {

class PanelCloser : public engine::Component {
 public:
  engine::Ref<engine::GameObject> panel;  // template

  void Close();
};

}  // namespace corvane
