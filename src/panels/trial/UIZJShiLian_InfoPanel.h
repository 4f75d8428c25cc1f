#pragma once
// The trial panel's boss page: the week's bosses as heads, the selected boss's skeleton,
// background and speech line, its share of health and challengers on its day or the time until
// its day, and the challenge, the damage ranking and the ranking reward. The challenge runs on
// the server's clock; the countdown ticks on scaled time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/assets/AssetStore.h"
#include "panels/common/ServerTimeGuard.h"

namespace engine {
class Text;
}
class CheckRedAddin;
class UIZJShiLianBossHeadItem;

class UIZJShiLian_InfoPanel : public engine::Component {
 public:
  static constexpr const char* kName = "UIZJShiLian_InfoPanel";
  static constexpr const char* kRankPanel = "UIZJShiLianRankPanel";
  static constexpr const char* kRankRewardPanel = "UIZJShiLianRankRewardPanel";

  // ---- template references
  engine::Ref<engine::GameObject> bossRoot;
  std::shared_ptr<engine::TemplateAsset> bossHeadPref;
  engine::Ref<engine::GameObject> WaitInfo;
  engine::Ref<engine::GameObject> HPBox;
  engine::Ref<engine::Text> txtChallengePerson;
  engine::Ref<engine::Text> txtReleaseTime;
  engine::Ref<engine::Text> txtHurtAdd;
  engine::Ref<engine::GameObject> RankReward;
  engine::Ref<engine::GameObject> btnGroup;
  engine::Ref<CheckRedAddin> enterRedAddin;

  float hpWidth = 503;
  engine::Vec2 hpSize;
  int countTime = -1;
  float timer = 0;
  float cd = 1;
  engine::Ref<UIZJShiLianBossHeadItem> curSelect;
  bool isTodayBoss = false;
  std::map<int, engine::Ref<engine::GameObject>> bossSpine;
  std::map<int, engine::Ref<engine::GameObject>> bossBG;
  float dialogTimer = 0;
  float showDialogCD = 0;
  bool isNeedRefreshData = true;
  int needRefreshCD = 10;
  int needRefreshTime = 0;
  bool isCheckWebTime = false;
  bool isInGettingWebTime = false;
  engine::Ref<engine::Text> txtWaitTime;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void SelectBossHead(UIZJShiLianBossHeadItem* item);
  void Refresh();
  void OnSwitchBoss(const std::string&, const std::string&, const std::string&) { Refresh(); }
  void OnStartChallengeClick();
  void OnHurtRankClick();
  void OnRankRewardEnterClick();
  void CheckNeedRefresh();

  int SelectedBoss() const;
  const std::vector<engine::Ref<UIZJShiLianBossHeadItem>>& Heads() const { return heads_; }

  // "+" and the bonus in percent with one decimal, e.g. "+12.5%".
  static std::string HurtAddText(float percent);
  // The boss's share of health in percent with three decimals, e.g. "75.000%".
  static std::string HpText(float share);
  // The text key naming the weapon kind a boss needs; empty for an unknown kind.
  static std::string WeaponKindKey(int weaponType);

 private:
  void ShowSpine();
  void ShowBG();
  void ShowDialog();
  void WriteCountdown();
  void AnswerChallenge();
  void SetChild(engine::GameObject* root, const std::string& path, const std::string& text) const;
  void Show(engine::GameObject* root, const std::string& path, bool on) const;

  std::vector<engine::Ref<UIZJShiLianBossHeadItem>> heads_;
  ServerTimeGuard webTime_;
  bool listening_ = false;
};
