/*
 * Runs a countdown and shows it in a text component. ResetInit loads the time and callback,
 * StartTime releases a countdown loaded without starting, and Update subtracts the frame time
 * until zero. Redraw compares the digits with those last shown, so FormatTime and its language
 * lookup run only when needed.
 */
#include "core/CountingTimeBox.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/CallbackGuard.h"
#include "core/CoreHooks.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(CountingTimeBox, engine::Component) {
  type.Field("isUnscaledTime", &CountingTimeBox::isUnscaledTime);
  type.Field("txtTime", &CountingTimeBox::txtTime);
  type.Method("StartTime", &CountingTimeBox::StartTime);
  type.Method("Stop", &CountingTimeBox::Stop);
}

std::string CountingTimeBox::OneDecimal(float value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
  return ec == std::errc() ? std::string(buf, end) : std::string("0.0");
}

std::string CountingTimeBox::FormatTime(float seconds) {
  std::string number = OneDecimal(seconds);
  std::string format = CoreHooks::GetLang1("dao_ji_shi_desc");
  std::string out;
  out.reserve(format.size() + number.size());
  // Copies the text and replaces each "{0}": "{0}s" with 3.64 becomes "3.6s". A text without the
  // marker, such as the bare key from the default hook, shows no number.
  for (size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{0}") == 0) {
      out += number;
      i += 3;
    } else {
      out += format[i++];
    }
  }
  return out;
}

void CountingTimeBox::Redraw(bool force) {
  engine::Text* t = txtTime.get();
  if (!t) return;
  std::array<char, 32> digits{};
  auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), timer, std::chars_format::fixed, 1);
  const size_t len = ec == std::errc() ? static_cast<size_t>(end - digits.data()) : 0;
  // Going from 3.64 to 3.61 leaves "3.6" in place and returns here.
  if (!force && drawn_ && len == shownLen_ && std::equal(digits.begin(), digits.begin() + len, shown_.begin())) return;
  shown_ = digits;
  shownLen_ = len;
  drawn_ = true;
  t->SetText(FormatTime(timer));
}

void CountingTimeBox::ResetInit(float time, bool isStartNow, std::function<void()> finishCall) {
  timer = time;
  finish = std::move(finishCall);
  isStart = isStartNow;
  Redraw(true);
}

void CountingTimeBox::StartTime() { isStart = true; }

// With the time at zero, StartTime alone does not revive the countdown; ResetInit must load a new
// time first.
void CountingTimeBox::Stop() {
  finish = nullptr;
  isStart = false;
  timer = 0;
}

void CountingTimeBox::Update() {
  // The negated test also stops a timer that is not a number.
  if (!isStart || !(timer > 0)) return;
  timer -= isUnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  if (!(timer > 0)) {
    timer = 0;
    // Stays running at zero, so the callback runs once; a failing one still lets zero show.
    if (finish) CallLoggingFailure("CountingTimeBox: the finish callback failed", finish);
  }
  Redraw();
}
