#pragma once
// The automatic marquee: every 130 to 210 s of scaled time it composes an announcement from
// the text tables and the current ranking leaders' names and queues it on the marquee.
#include <string>

#include "engine/scene/Component.h"

class UIAutoPmdMgr : public engine::Component {
 public:
  float nextTime = 0;

  void Start() override { ResetTime(); }
  void Update() override;

  // The line of kind k (1 to 6), with the leaders' names as the platform layer holds them;
  // a kind whose leader is unknown becomes kind 2.
  static std::string ComposeLine(int k);

 private:
  void ResetTime();
};
