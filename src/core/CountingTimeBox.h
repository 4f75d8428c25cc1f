#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"

// A countdown shown as text that calls back once when it reaches zero. It counts unscaled
// time unless `isUnscaledTime` is switched off in its template.
class CountingTimeBox : public engine::Component {
 public:
  bool isUnscaledTime = true;
  engine::Ref<engine::Text> txtTime;
  bool isStart = false;
  float timer = 0;
  std::function<void()> finish;

  void ResetInit(float time, bool isStartNow, std::function<void()> finish);
  void StartTime();
  // Forgets the callback and the time; the text keeps showing the last value.
  void Stop();

  void Update() override;

  // The countdown text for `seconds`: the text of "dao_ji_shi_desc" with the seconds (one
  // decimal) in its {0}.
  static std::string FormatTime(float seconds);
  // A number with one decimal ("3.6", "-0.5"), as every rate and percentage is shown.
  static std::string OneDecimal(float value);

 private:
  // Every frame of a running countdown redraws; the text is rewritten only when the shown
  // tenth changes (or `force`).
  void Redraw(bool force = false);
  std::array<char, 32> shown_{};
  size_t shownLen_ = 0;
  bool drawn_ = false;
};
