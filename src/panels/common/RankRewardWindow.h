#pragma once
// When a weekly ranking reward can be claimed and how far away the next change is, on the
// game clock's seconds (game_clock), so each panel reads the clock once and the rules can be
// checked without one.
#include <cstdint>
#include <string>

#include "engine/scene/GameObject.h"

struct RewardWindow {
  bool inWindow = false;
  // The instant the window closes (inside it) or next opens (outside it).
  int64_t target = 0;
  // Whole seconds from now to the target.
  int64_t releaseTime = 0;
};

namespace reward_window {

// The world reward: on weekday `week` from `clockHour` o'clock until `duration` seconds after
// that day's midnight. Past the close on the reward day the next opening is a week on.
RewardWindow World(int64_t now, int week, int clockHour, int64_t duration);

// The tournament and regional rewards: the whole reward day (`week` 7 or more is Sunday);
// inside it the countdown runs to the next midnight, outside it to the reward day's midnight.
RewardWindow WholeDay(int64_t now, int week);

// Hours counted in total, then minutes and seconds, each at least two digits: "49:05:00".
std::string FormatReleaseTime(int64_t seconds);
// The reward panels' time line: "wx_rank_reward_in_time_desc" inside the window, else
// "wx_rank_reward_wait_time_desc", filled with the countdown.
std::string TimeStateText(bool inWindow, int64_t releaseTime);
// The claim controls of a reward panel: the button while the window is open, unclaimed and
// paying; the claimed flag once claimed inside the window; otherwise the tip, reading
// "wx_rank_reward_noreward_tip_desc" inside the window and `outsideTipKey` outside it.
void ShowClaimState(const engine::Ref<engine::GameObject>& btnGet, const engine::Ref<engine::GameObject>& claimedFlag,
                    const engine::Ref<engine::GameObject>& tip, bool inWindow, bool claimed, bool has,
                    const char* outsideTipKey);
}  // namespace reward_window
