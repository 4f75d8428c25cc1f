/*
 * Holds the steps the reward panels share: ShowState picks the visible button, and FinishClaim
 * pays, shows the toast and destroys the panel.
 */
#include "channel/LaunchRewardPanel.h"

#include <string>

#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/ui/Image.h"

namespace corvane {

// Hides all three before showing one, so no earlier state stays visible. showGo wins over
// canClaim, and with both false the claimed mark appears. Unset references are skipped.
void LaunchRewardPanel::ShowState(bool showGo, bool canClaim) {
  for (auto* obj : {&useOk, &SkipBtn, &AwardBtn})
    if (*obj) (*obj)->SetActive(false);
  engine::Ref<engine::GameObject>& shown = showGo ? SkipBtn : canClaim ? AwardBtn : useOk;
  if (shown) shown->SetActive(true);
}

void LaunchRewardPanel::FinishClaim(bool granted) {
  if (granted) {
    PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(kRewardSilver), true);
    std::string tip = HelperMgr::GetLang1("yin_liang_add_pz");
    // Puts the amount into placeholder 0 of the translated text.
    GlobalFunc::FillBuilder(tip, 0, std::to_string(kRewardSilver));
    GlobalFunc::MorePiaoZi(tip + GlobalFunc::CorvaneShowImgTag + "1");
  }
  DeleteMy();
}

void LaunchRewardPanel::DeleteMy() { engine::GameObject::Destroy(gameObject()); }

void LaunchRewardPanel::SetMaskNoBlur() {
  isGuideShow = true;
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image->SetColor({0, 0, 0, 0.95f});
}

}  // namespace corvane
