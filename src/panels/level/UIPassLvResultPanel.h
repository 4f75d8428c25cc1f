#pragma once
// The result of a cleared run: the time played in this cycle and the hero's Power, each with
// its rating text and star bar. Closing it opens the full-clear tips.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"

enum class EQuality : int;

class UIPassLvResultPanel : public engine::Component {
 public:
  static constexpr float xingWidth = 32;

  engine::Ref<engine::GameObject> Time;
  engine::Ref<engine::GameObject> Power;

  void Start() override;
  void OnClose();

  // One rating block: the value's text, the rating text in its quality's colour and a star
  // bar of `stars` stars in that colour.
  static void ShowRating(engine::GameObject* block, const char* valueChild, const std::string& value,
                         const char* ratingChild, const std::string& rating, const char* starsChild, int stars,
                         EQuality quality);

 private:
  bool closed_ = false;
};

// The main-screen entry of the full-clear tips, shown while the last level is passed in this
// cycle.
class AllPassTipsBtn : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void ClickOpenPanel();

 private:
  void OnFlushLevel(const std::string&, const std::string&, const std::string&);
  bool listening_ = false;
};

// The full-clear tips; when it goes, the soft guide points at the next step.
class UIAllPassTipsPanel : public engine::Component {
 public:
  static constexpr int kNextGuide = 19;
  static constexpr float kGuideWait = 4;
  void OnDestroy() override;
  void Close();
};
