/*
 * Works out whether a weekly reward can be claimed at a given second and how long until that
 * changes, then turns the answer into text and button states. World and WholeDay are pure
 * calculations on the seconds passed in; TimeStateText and ShowClaimState take their results and
 * touch the language texts and the scene.
 */
#include "panels/common/RankRewardWindow.h"

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "engine/ui/Text.h"
#include "panels/common/GameClock.h"

namespace reward_window {
namespace {
std::string TwoDigits(int64_t v) { return v <= 9 ? "0" + std::to_string(v) : std::to_string(v); }
}  // namespace

RewardWindow World(int64_t now, int week, int clockHour, int64_t duration) {
  const int64_t midnight = game_clock::Midnight(now);
  const int day = game_clock::Weekday(now);
  const int64_t opensToday = midnight + int64_t{clockHour} * 3600;
  const int64_t closesToday = midnight + duration;
  RewardWindow w;
  // The window also needs the close still ahead: after it the claim is over for the week.
  w.inWindow = day == week && now >= opensToday && now < closesToday;
  if (w.inWindow) {
    w.target = closesToday;
  } else {
    int days = 0;
    if (day < week) days = week - day;
    else if (day > week) days = week + 7 - day;
    else days = now < opensToday ? 0 : 7;
    w.target = midnight + days * game_clock::kDay + int64_t{clockHour} * 3600;
  }
  w.releaseTime = game_clock::Distance(now, w.target);
  return w;
}

RewardWindow WholeDay(int64_t now, int week) {
  // Weekday reports Sunday as 0, so a week of 7 would match no day without this.
  if (week >= 7) week = 0;
  const int64_t midnight = game_clock::Midnight(now);
  const int day = game_clock::Weekday(now);
  RewardWindow w;
  w.inWindow = day == week;
  w.target = w.inWindow ? midnight + game_clock::kDay
                        : midnight + ((day < week ? week : week + 7) - day) * game_clock::kDay;
  w.releaseTime = game_clock::Distance(now, w.target);
  return w;
}

std::string FormatReleaseTime(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  // 176700 s gives 176700 / 3600 = 49 hours, 2945 % 60 = 5 minutes and 0 seconds.
  return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

std::string TimeStateText(bool inWindow, int64_t releaseTime) {
  std::string text = HelperMgr::GetLang1(inWindow ? "wx_rank_reward_in_time_desc" : "wx_rank_reward_wait_time_desc");
  GlobalFunc::FillBuilder(text, 0, FormatReleaseTime(releaseTime));
  return text;
}

void ShowClaimState(const engine::Ref<engine::GameObject>& btnGet, const engine::Ref<engine::GameObject>& claimedFlag,
                    const engine::Ref<engine::GameObject>& tip, bool inWindow, bool claimed, bool has,
                    const char* outsideTipKey) {
  // Outside the window both the button and the flag are hidden, whatever `claimed` and `has` say,
  // and the tip takes their place.
  if (btnGet.IsLive()) btnGet->SetActive(inWindow && !claimed && has);
  if (claimedFlag.IsLive()) claimedFlag->SetActive(inWindow && claimed);
  if (!tip.IsLive()) return;
  if (inWindow && (claimed || has)) {
    tip->SetActive(false);
    return;
  }
  if (engine::Text* text = tip->GetComponentInChildren<engine::Text>(true))
    text->SetText(HelperMgr::GetLang1(inWindow ? "wx_rank_reward_noreward_tip_desc" : outsideTipKey));
  tip->SetActive(true);
}

}  // namespace reward_window
