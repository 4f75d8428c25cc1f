/*
 * Keeps the downloaded world ranking and handles the reward that depends on the player's place in
 * it. A download replaces the ranking, GetMyRank reads the player's row from it, and
 * ExecuteGetRankReward turns that rank into a payment. The claim flag and the red dot are stored
 * in the document, while the ranking and the avatars live only in memory.
 */
#include "data/PlayerRank.h"

#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "config/RankRewardHelper.h"
#include "core/EventManager.h"
#include "core/PlatformMgr.h"
#include "data/PlayerData.h"
#include "data/RankRules.h"
#include "data/ZhenWuDian.h"
#include "engine/platform/Log.h"

bool PlayerRank::CheckIsInRewardTime() const {
  const CanshuHelper& params = HelperMgr::Get<CanshuHelper>();
  const DateTime now = PlatformMgr::NowTime();
  // With a reward hour of 20, 19:59 is too early and 20:00 to 23:59 counts; at midnight the
  // weekday no longer matches.
  return now.DayOfWeek() == params.GetRankRewardWeekTime() && now.Hour() >= params.GetRankRewardClockTime();
}

void PlayerRank::NextDay() {
  // The stored flag is a snapshot taken at this moment; it does not follow the clock afterwards.
  _Data.rewardRedLookState = CheckIsInRewardTime();
  _Data.isGetRankReward = false;
  Save();
}

void PlayerRank::RefreshRedLookState() {
  _Data.rewardRedLookState = CheckIsInRewardTime();
  Save();
}

bool PlayerRank::CheckRed(const std::string&) {
  return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt() > 0 && _Data.rewardRedLookState;
}

bool PlayerRank::RunRed(const std::string&) {
  if (_Data.rewardRedLookState) {
    _Data.rewardRedLookState = false;
    // Saved before the event, so listeners that ask CheckRed again see the dot already gone.
    Save();
    EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  }
  return false;
}

void PlayerRank::LoadWorldRankData(std::function<void()> callback) {
  engine::Log::Warning("Loading the world ranking");
  // Set before the request, since an answer given at once would otherwise have its false
  // overwritten.
  isLoadingWorldRank = true;
  // The answer comes later: it finds the module of the registry that exists then.
  PlatformMgr::Instance().GetWorldRank([callback = std::move(callback)](std::shared_ptr<RankData> rank) {
    if (!PlayerData::HasInstance()) return;
    PlayerRank& self = PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank);
    self.player100WorldRank = std::move(rank);
    self.isLoadingWorldRank = false;
    engine::Log::Debugf("The world ranking answered with {} rows",
                       self.player100WorldRank ? self.player100WorldRank->list.size() : 0);
    // Runs last, so the callback sees the new ranking and a cleared loading flag.
    if (callback) callback();
  });
}

int32_t PlayerRank::GetMyRank() const {
  if (!player100WorldRank || !player100WorldRank->me) return 9999;
  return player100WorldRank->me->rank;
}

void PlayerRank::SetRankReward(bool isGet) {
  _Data.isGetRankReward = isGet;
  Save();
}

bool PlayerRank::ExecuteGetRankReward() {
  if (_Data.isGetRankReward) return false;
  const RankRewardHelper& bands = HelperMgr::Get<RankRewardHelper>();
  // Without a downloaded ranking this is 9999, and a rank outside the bands leaves the claim
  // unused for a later try.
  const int rank = GetMyRank();
  if (!bands.IsHaveReward(rank)) return false;
  // The claim is stored before the payment, so a second call cannot pay again.
  SetRankReward(true);
  RankRules::PayPairs(RankRules::Pairs(bands.GetConfigByRank(rank)));
  return true;
}

void PlayerRank::ShowPz(int itemId, int64_t count) const { RankRules::ShowPz(itemId, count); }

std::shared_ptr<engine::Sprite> PlayerRank::GetPlayerAvatar(const std::string& userId) const {
  if (userId.empty()) return nullptr;
  auto it = playerAvatars.find(userId);
  return it == playerAvatars.end() ? nullptr : it->second;
}

void PlayerRank::SetPlayerAvatar(const std::string& userId, std::shared_ptr<engine::Sprite> avatar) {
  // An empty picture would hide a later real one.
  if (userId.empty() || !avatar) return;
  playerAvatars.emplace(userId, std::move(avatar));
}
