#pragma once
// Plays one effect sound; the common button click when the template names none.
#include <string>

#include "engine/scene/Component.h"

class PlaySound : public engine::Component {
 public:
  static constexpr const char* kDefaultSound = "tongyonganniudianji.wav";

  std::string SoundName;
  bool isStartPlay = false;

  void Start() override;
  void Play();
};
