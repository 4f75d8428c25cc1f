/*
 * Fills the screen that ends a duel and leads the player back out of it. Init turns the passed
 * damage totals, the stored duel record and the configured limits into both sides' texts, arrows
 * and reward. It reads a win count that must already include this duel, so the outcome has to be
 * recorded before Init runs. OnCloseClick then leaves the fight, runs the opener's callback once
 * and opens the duel panel before this one goes. A template child that is not found is logged and
 * skipped, so the rest still shows.
 */
#include "panels/duel/UIDuiJueFightResultPanel.h"

#include <algorithm>
#include <charconv>

#include "battle/FightMgr.h"
#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/DuiJue.h"
#include "data/PlayerData.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "panels/duel/DuelRules.h"
#include "ui/DelayDelete.h"
#include "ui/UIItem.h"

REGISTER_COMPONENT(UIDuiJueFightResultPanel, engine::Component) {
  type.Field("Me", &UIDuiJueFightResultPanel::Me);
  type.Field("Enemy", &UIDuiJueFightResultPanel::Enemy);
  type.Field("winFlag", &UIDuiJueFightResultPanel::winFlag);
  type.Field("failFlag", &UIDuiJueFightResultPanel::failFlag);
  type.Field("Reward", &UIDuiJueFightResultPanel::Reward);
  type.Field("Test", &UIDuiJueFightResultPanel::Test);
  type.Method("OnCloseClick", &UIDuiJueFightResultPanel::OnCloseClick);
}

namespace {
// The language text is copied into a local first because FillBuilder changes the string it is
// given.
std::string Filled(const std::string& key, const std::string& value) {
  std::string text = HelperMgr::GetLang1(key);
  GlobalFunc::FillBuilder(text, 0, value);
  return text;
}

// A null root is allowed: it is logged as "?" and gives null like a missing path, so callers test
// only the result.
engine::Transform* Child(engine::GameObject* root, const std::string& path) {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  if (!t) engine::Log::Error("UIDuiJueFightResultPanel: nothing at " + (root ? root->name() : std::string("?")) + "/" + path);
  return t;
}

// Without a precision, to_chars writes the fewest digits that read back as the same float, so
// 12.5f gives "12.5". It adds no terminating zero, hence the string is built up to r.ptr.
std::string Shortest(float v) {
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

std::string UIDuiJueFightResultPanel::ArrowSprite(bool rising) {
  return std::string("Atlas/DuiJue.spriteatlas[") + (rising ? "tishengjiantou" : "xiajiangjiantou") + "].sprite";
}

void UIDuiJueFightResultPanel::SetText(engine::GameObject* root, const std::string& path, const std::string& text) const {
  engine::Transform* t = Child(root, path);
  engine::Text* label = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (label) label->SetText(text);
}

void UIDuiJueFightResultPanel::Init(bool isWin, int64_t myDamage, int64_t enemyDamage, float enemyWinRatio) {
  if (engine::GameObject* f = winFlag.get()) f->SetActive(isWin);
  if (engine::GameObject* f = failFlag.get()) f->SetActive(!isWin);

  // The second flag is the negation of the first, so exactly one side is given the rising arrow.
  for (const auto& [side, rising] : {std::pair{Me.get(), isWin}, std::pair{Enemy.get(), !isWin}}) {
    engine::Transform* arrow = Child(side, "arrow");
    if (auto* image = arrow ? arrow->gameObject()->GetComponent<engine::Image>() : nullptr)
      GlobalFunc::LoadSpriteToImage(ArrowSprite(rising), image, nullptr, false);
  }

  DuiJue& duel = PlayerData::GetDataForId<DuiJue>(DataEnum::DuiJue);
  const auto& params = HelperMgr::Get<CanshuHelper>();
  const int w = duel.GetWinCnt();
  const std::string plusOne = GlobalFunc::GetAdditiveColorText("+1");
  SetText(Me.get(), "txtMyHarm", Filled("harm_desc", std::to_string(myDamage)));
  // The stored count already holds this win, so the gain is split off again: with w at 5 a win
  // shows "4" followed by a coloured "+1", a loss plain "5".
  SetText(Me.get(), "txtMyWinCnt", Filled("win_cnt_desc", isWin ? std::to_string(w - 1) + plusOne : std::to_string(w)));
  SetText(Me.get(), "txtMyWinRatio", Filled("duijue_win_ratio_desc", duel.GetWinRatioShowNumber()));

  SetText(Enemy.get(), "txtEnemyHarm", Filled("harm_desc", std::to_string(enemyDamage)));
  // The opponent's count is made up around the hero's within the two configured limits. Only the
  // text below raises a negative n to 0; the win rate is worked out from n as it came.
  const int n = duel_rules::OpponentWinCnt(w, isWin, params.GetDuiJueRandWinCntDownLimit(), params.GetDuiJueRandWinCntUpLimit());
  SetText(Enemy.get(), "txtEnemyWinCnt",
          Filled("win_cnt_desc", std::to_string(std::max(n, 0)) + (isWin ? std::string() : plusOne)));
  const float rate = duel_rules::OpponentWinRatio(n, enemyWinRatio, isWin);
  SetText(Enemy.get(), "txtEnemyWinRatio", Filled("duijue_win_ratio_desc", duel_rules::OneDecimal(rate)));

  // A loss hides the whole block. On a win the configured count doubles under IsDoubleReward, so
  // 10 is shown as 20.
  if (engine::GameObject* reward = Reward.get()) {
    reward->SetActive(isWin);
    if (isWin) {
      int count = params.GetDuiJueWinRewardItemCnt();
      if (duel.IsDoubleReward()) count *= 2;
      if (engine::Transform* cell = Child(reward, "RewardRoot/UIItem")) {
        cell->gameObject()->SetActive(true);
        if (auto* item = cell->gameObject()->GetComponent<UIItem>()) item->Init(params.GetDuiJueWinRewardItemId(), count);
      }
    }
  }

  // The winner's backdrop is drawn 16% larger. The scale is set, not multiplied, so a repeated
  // call does not enlarge it further.
  if (engine::Transform* bg = Child(isWin ? Me.get() : Enemy.get(), "BG")) bg->SetLocalScale({1.16f, 1.16f, 0});
}

void UIDuiJueFightResultPanel::OnCloseClick() {
  // The object can outlive the click while DelayDelete runs, and a second click would otherwise
  // leave the fight and open the duel panel again.
  if (closing_) return;
  closing_ = true;
  if (FightMgr* fight = FightMgr::Instance.get()) fight->ExitOtherFight();
  if (closeCall) {
    // Moved to a local and cleared before the call, so the callback runs at most once and stays
    // alive even if it sets a new closeCall.
    auto call = std::move(closeCall);
    closeCall = nullptr;
    call();
  }
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->OpenPanel(kDuelPanel, nullptr);
  if (auto* closing = gameObject()->GetComponent<DelayDelete>()) closing->StartDelete();
  else engine::GameObject::Destroy(gameObject());
}

// Independent of Init. With Test unset each of the three texts is logged as missing and nothing
// else happens.
void UIDuiJueFightResultPanel::SetTestData(float time, int64_t myDamage, int64_t enemyDamage) {
  engine::GameObject* box = Test.get();
  SetText(box, "time", "时间:" + Shortest(time));
  SetText(box, "myDamage", "伤害:" + std::to_string(myDamage));
  SetText(box, "enemyDamage", "伤害:" + std::to_string(enemyDamage));
}
