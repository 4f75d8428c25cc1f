/*
 * Shows a reward, lets one advert multiply it, and grants the result on closing. Init must run
 * first: it stores the count and the factor range, works out the raised amount and resets the
 * flags. OnAdsFinish may then draw a factor and fill fanbeiCount, and OnClose pays either that or
 * firstCount. The two flags isFanBei and isGot steer the whole flow: the first selects the amount
 * shown and paid, the second ends it once the reward is granted.
 */
#include "panels/luckysilver/UIAdsRewardFanBeiPanel.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "engine/anim/Tween.h"
#include "engine/anim/UiTweens.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "panels/luckysilver/UIBaFangPanel.h"
#include "ui/ItemIcon.h"

REGISTER_COMPONENT(UIAdsRewardFanBeiPanel, engine::Component) {
  type.Field("imgItem", &UIAdsRewardFanBeiPanel::imgItem);
  type.Field("txtReward", &UIAdsRewardFanBeiPanel::txtReward);
  type.Field("txtRandDesc", &UIAdsRewardFanBeiPanel::txtRandDesc);
  type.Field("line", &UIAdsRewardFanBeiPanel::line);
  type.Field("adsState", &UIAdsRewardFanBeiPanel::adsState);
  type.Field("btnConfirm", &UIAdsRewardFanBeiPanel::btnConfirm);
  type.Field("txtAdditive", &UIAdsRewardFanBeiPanel::txtAdditive);
  type.Method("OnAdsFinish", &UIAdsRewardFanBeiPanel::OnAdsFinish);
  type.Method("OnClose", &UIAdsRewardFanBeiPanel::OnClose);
}

namespace {
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsLive()) obj->SetActive(on);
}

// Products saturate: an amount is never allowed to wrap into a negative one.
int64_t SaturatingProduct(int64_t a, int64_t b) {
  int64_t out = 0;
  // An overflow needs two non-zero factors, so different signs mean the true product lies below
  // the minimum and equal signs mean it lies above the maximum.
  if (__builtin_mul_overflow(a, b, &out))
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return out;
}
int64_t SaturatingSum(int64_t a, int64_t b) {
  int64_t out = 0;
  // A sum overflows only when both operands have the same sign, so the sign of b alone tells which
  // end was passed.
  if (__builtin_add_overflow(a, b, &out)) return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return out;
}
}  // namespace

// The result is min(cap, m * oldCount + b). With m = 2, a count of 500 and an add of 100.7 it is
// 1000 + 100 = 1100, or 1000 under a cap of 1000. It starts from oldCount, so running it again
// does not stack the bonus.
void UIAdsRewardFanBeiPanel::ComputeFirstCountWithTalent() {
  const Talent& talent = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
  const int64_t m = talent.ContainsTalent(ETalentType::BaFangLaiCaiFanBei)
                        ? talent.GetTalentValueInt(ETalentType::BaFangLaiCaiFanBei)
                        : 1;
  const float add =
      PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(ETeQuanType::BaFangLaiCaiGetCurrencyBaseAdd);
  const int64_t b = static_cast<int64_t>(add);  // truncated towards zero
  const int64_t cap = HelperMgr::Get<CanshuHelper>().GetValueParse("bafang_talent_fanbei_limit");
  firstCount = std::min(cap, SaturatingSum(SaturatingProduct(m, oldCount), b));
}

void UIAdsRewardFanBeiPanel::Init(int itemId_, int64_t count, int randDown_, int randUp_) {
  itemId = itemId_;
  oldCount = firstCount = count;
  randDown = randDown_;
  randUp = randUp_;
  isFanBei = false;
  isGot = false;
  // Must follow the assignment of oldCount and precede FormatReward, which prints firstCount.
  ComputeFirstCountWithTalent();
  if (imgItem.IsLive()) ItemIcon::LoadPicture(HelperMgr::Get<CurrencyHelper>().GetIconPath(itemId), imgItem.get(), nullptr);
  Show(line, false);
  FormatReward(false);
  SetBtnState(true);
  std::string desc = HelperMgr::GetLang1("rand_fanbei_desc");
  GlobalFunc::FillBuilder(desc, 0, std::to_string(randDown));
  GlobalFunc::FillBuilder(desc, 1, std::to_string(randUp));
  if (txtRandDesc.IsLive()) txtRandDesc->SetText(desc);
  CheckShowAdditive();
}

// The amount follows isFanBei, so fanbeiCount has to be set before this runs with that flag on.
void UIAdsRewardFanBeiPanel::FormatReward(bool isChangeColor) {
  if (!txtReward.IsLive()) return;
  const std::string amount = GlobalFunc::FormatNum(isFanBei ? fanbeiCount : firstCount);
  txtReward->SetText(HelperMgr::Get<CurrencyHelper>().GetName(itemId) + "+" +
                     (isChangeColor ? GlobalFunc::GetAdditiveColorText(amount) : amount));
}

void UIAdsRewardFanBeiPanel::SetBtnState(bool isAds) {
  Show(adsState, isAds);
  Show(btnConfirm, !isAds);
}

void UIAdsRewardFanBeiPanel::CheckShowAdditive() {
  if (txtAdditive.IsLive()) txtAdditive->SetText(UIBaFangPanel::AdditiveText());
}

void UIAdsRewardFanBeiPanel::OnAdsFinish() {
  // The factor is drawn once; a granted reward is never multiplied after the fact.
  if (isFanBei || isGot) return;
  isFanBei = true;
  // Both ends of the range can come up; a range written upside down means the same range.
  const int64_t lo = std::min(randDown, randUp), hi = std::max(randDown, randUp);
  // The upper bound is exclusive, hence hi + 1: limits of 2 and 5 draw 2, 3, 4 or 5. The 64-bit
  // type keeps the + 1 from overflowing at the largest int.
  const int64_t factor = engine::Random::Range64(lo, hi + 1);
  // The factor applies after the cap, so 1000 capped and a factor of 3 give 3000.
  fanbeiCount = SaturatingProduct(firstCount, factor);

  Show(line, true);
  if (txtReward.IsLive()) {
    // The panel can be closed while the sequence runs, so the callback checks this reference
    // before touching any member.
    engine::Ref<UIAdsRewardFanBeiPanel> self(this);
    engine::GameObject* target = txtReward->gameObject();
    auto* group = target->GetComponent<engine::CanvasGroup>();
    auto fade = [group, text = txtReward.get()](float to) {
      return group ? engine::tween::Fade(group, to, kFadeSeconds) : engine::tween::Fade(text, to, kFadeSeconds);
    };
    // Waits 0.5 s, fades out in 0.2 s, swaps the text while it is invisible, then fades in for 0.2
    // s. This is display alone: fanbeiCount is already final, so closing midway still pays the
    // multiplied amount.
    engine::tween::NewSequence()
        .SetTarget(target)
        .AppendInterval(kChangeDelay)
        .Append(fade(0))
        .AppendCallback([self] {
          if (!self.IsLive()) return;
          self->FormatReward(true);
          Show(self->line, false);
        })
        .Append(fade(1));
  }
  SetBtnState(false);
}

void UIAdsRewardFanBeiPanel::OnClose() {
  if (isGot) return;
  // Set before the grant, so a second button press cannot pay twice.
  isGot = true;
  const int64_t amount = isFanBei ? fanbeiCount : firstCount;
  if (GlobalFunc::IsCurrencyType(itemId)) {
    GlobalFunc::ShowGetCurrencyPz(itemId, mpz_class(static_cast<long>(amount)), true);
    PlayerData::GetCurrency().AddValue(static_cast<CurrencyEnum>(itemId), mpz_class(static_cast<long>(amount)), true);
  } else {
    GlobalFunc::ShowGetItemPz(itemId, 1);
    // This overload is given an int, so the amount is limited to that range: 3000000000 becomes
    // 2147483647 and a negative amount becomes 0.
    PlayerData::GetCurrency().AddValue(itemId, static_cast<int>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int>::max())), true);
  }
  engine::GameObject::Destroy(gameObject());
}
