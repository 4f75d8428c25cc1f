/*
 * Offers silver for watching an advert and passes the configured amount on to the multiplier
 * panel. Start fills in the description, and the advert's completion opens the next panel and
 * initialises it from a callback. The bonus line is built by a static method, so the multiplier
 * panel shows the same text.
 */
#include "panels/luckysilver/UIBaFangPanel.h"

#include <vector>

#include "config/CanshuHelper.h"
#include "config/ConfigEnums.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/Talent.h"
#include "data/TeQuan.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/luckysilver/UIAdsRewardFanBeiPanel.h"
#include "panels/offline/AdditiveLine.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIBaFangPanel, engine::Component) {
  type.Field("txtDesc", &UIBaFangPanel::txtDesc);
  type.Field("txtAdditive", &UIBaFangPanel::txtAdditive);
  type.Method("OnAdsFinish", &UIBaFangPanel::OnAdsFinish);
}

namespace {
int Param(const char* key) { return HelperMgr::Get<CanshuHelper>().GetValueParse(key); }
}  // namespace

// The talent counts by being owned, the privilege by an add above zero. With neither, AdditiveLine
// receives an empty list.
std::string UIBaFangPanel::AdditiveText() {
  std::vector<std::string> names;
  if (PlayerData::GetDataForId<Talent>(DataEnum::Talent).ContainsTalent(ETalentType::BaFangLaiCaiFanBei))
    names.push_back(HelperMgr::GetLang1("talent"));
  if (PlayerData::GetDataForId<TeQuan>(DataEnum::TeQuan).GetTeQuanAdd(ETeQuanType::BaFangLaiCaiGetCurrencyBaseAdd) > 0)
    names.push_back(HelperMgr::GetLang1("tequan"));
  return AdditiveLine(names);
}

void UIBaFangPanel::Start() {
  std::string desc = HelperMgr::GetLang1("ba_fang_reward_desc");
  // The same config key supplies the reward in OnAdsFinish, so the promised base amount and the
  // one handed over agree.
  GlobalFunc::FillBuilder(desc, 0, GlobalFunc::FormatNum(static_cast<int64_t>(Param("ba_fang_lai_cai_reward_num"))));
  if (txtDesc.IsLive()) txtDesc->SetText(desc);
  CheckShowAdditive();
}

void UIBaFangPanel::CheckShowAdditive() {
  if (txtAdditive.IsLive()) txtAdditive->SetText(AdditiveText());
}

void UIBaFangPanel::OnAdsFinish() {
  // One multiplier per watched offer, however often the advert reports back.
  if (opened_) return;
  opened_ = true;
  const int reward = Param("ba_fang_lai_cai_reward_num");
  const int down = Param("ba_fang_lai_cai_rand_down_limit");
  const int up = Param("ba_fang_lai_cai_rand_up_limit");
  if (UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance()) {
    // The lambda holds copies of the numbers and no pointer to this panel, so it does not depend
    // on this panel still existing when it runs.
    mgr->OpenPanel(kMultiplierPanel, [reward, down, up](engine::GameObject* panel) {
      if (auto* multiplier = panel->GetComponent<UIAdsRewardFanBeiPanel>())
        multiplier->Init(static_cast<int>(CurrencyEnum::YinLiang), reward, down, up);
      else
        engine::Log::Error(std::string("UIBaFangPanel: ") + kMultiplierPanel + " has no UIAdsRewardFanBeiPanel");
    });
  } else {
    engine::Log::Warning("UIBaFangPanel: no panel manager to open the multiplier");
  }
  // Comes last because the panel is on its way out from here; its successor has already been
  // requested.
  if (auto* delay = GetComponent<DelayDelete>()) delay->SetEnabled(true);
}
