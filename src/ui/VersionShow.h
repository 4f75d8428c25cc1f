#pragma once
// Its own text shows "ver " and the version this build was made as, when it starts.
#include "engine/scene/Component.h"

class VersionShow : public engine::Component {
 public:
  // The project's version from the build.
  static const char* AppVersion();

  void Start() override;
};
