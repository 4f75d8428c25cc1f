/*
 * Shows the guest level with its discount, its advert refreshes and the reputation still needed.
 * Start subscribes to the guest upgrade event and draws once; after that each such event runs the
 * same full Refresh. Refresh reads the level from the shop, asks the guest table what that level
 * grants, and switches the groups of widgets to match. The panel keeps no copy of the level, so a
 * redraw picks up the current one.
 */
#include "panels/shop/UIGuiBinPanel.h"

#include "config/GuiBinLingHelper.h"
#include "config/HelperMgr.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/Shop.h"
#include "data/Talent.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "panels/shop/ShopRules.h"

REGISTER_COMPONENT(UIGuiBinPanel, engine::Component) {
  type.Field("txtLv", &UIGuiBinPanel::txtLv);
  type.Field("txtZheKou", &UIGuiBinPanel::txtZheKou);
  type.Field("txtAdsRewardCnt", &UIGuiBinPanel::txtAdsRewardCnt);
  type.Field("txtShengWang", &UIGuiBinPanel::txtShengWang);
  type.Field("tipObj", &UIGuiBinPanel::tipObj);
  type.Field("swState", &UIGuiBinPanel::swState);
  type.Field("maxFlag", &UIGuiBinPanel::maxFlag);
  type.Field("noZheKouFlag", &UIGuiBinPanel::noZheKouFlag);
  type.Field("zheKouShow", &UIGuiBinPanel::zheKouShow);
  type.Field("adsRewardShow", &UIGuiBinPanel::adsRewardShow);
  type.Field("rectSW", &UIGuiBinPanel::rectSW);
  type.Field("swRectWidth", &UIGuiBinPanel::swRectWidth);
  type.Method("Close", &UIGuiBinPanel::Close);
}

namespace {
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t.IsLive()) t->SetText(s);
}
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.IsLive()) o->SetActive(on);
}
}  // namespace

void UIGuiBinPanel::Start() {
  EventManager::Instance().AddEventListener(CV_EventType::GuiBinUpgrade, this, &UIGuiBinPanel::OnGuiBinUpgrade);
  listening_ = true;
  Refresh();
}

void UIGuiBinPanel::OnDestroy() {
  // The flag is set in Start, so an object destroyed before it started has no listener to remove,
  // and a second call does nothing.
  if (!listening_) return;
  EventManager::Instance().RemoveEventListener(CV_EventType::GuiBinUpgrade, this, &UIGuiBinPanel::OnGuiBinUpgrade);
  listening_ = false;
}

void UIGuiBinPanel::Refresh() {
  const Shop& shop = PlayerData::GetDataForId<Shop>(DataEnum::Shop);
  const GuiBinLingHelper& guests = HelperMgr::Get<GuiBinLingHelper>();
  const int g = shop.GetGuiBinLv();
  std::string lv = HelperMgr::GetLang1("lv_desc");
  GlobalFunc::FillBuilder(lv, 0, std::to_string(g));
  SetText(txtLv, lv);
  // One answer drives three groups: the advert reward is shown together with the discount, and the
  // no-discount flag takes their place when the level has none. The texts of the hidden groups are
  // left as they were.
  const bool discount = guests.IsHaveZheKou(g);
  Show(noZheKouFlag, !discount);
  Show(zheKouShow, discount);
  Show(adsRewardShow, discount);
  if (discount) {
    SetText(txtZheKou, guests.GetZheKouShow(g));
    std::string ads = std::to_string(shop.GetAdsAddRefreshCnt()) + HelperMgr::GetLang1("cnt");
    const Talent& talents = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
    // The talent's bonus is appended as a separate note; the count before it is the shop's own
    // figure and is not changed here.
    if (talents.ContainsTalent(ETalentType::ShopAdsExtraAddCnt)) {
      std::string extra = HelperMgr::GetLang1("talent_already_add_cnt_desc");
      GlobalFunc::FillBuilder(extra, 0, std::to_string(talents.GetTalentValueInt(ETalentType::ShopAdsExtraAddCnt)));
      ads += extra;
    }
    SetText(txtAdsRewardCnt, ads);
  }
  const bool top = guests.CheckMax(g);
  Show(swState, !top);
  Show(tipObj, !top);
  Show(maxFlag, top);
  // At the top level the bar and its tip are hidden, so the next level's need is not asked for.
  if (top) return;
  const mpz_class sw = PlayerData::GetCurrency().GetValue(CurrencyEnum::ShengWang);
  const int need = guests.GetNextNeedSW(g);
  if (rectSW.IsLive()) {
    // Starting from the present size keeps the height; the width alone is replaced.
    swSize = rectSW->sizeDelta;
    // The bar works from a double, which is close enough for a width, while the text below prints
    // the exact big integer. Half the need gives 148.5 of the default 297.
    swSize.x = shop_rules::GuestBarWidth(sw.get_d(), need, swRectWidth);
    rectSW->sizeDelta = swSize;
  }
  SetText(txtShengWang, sw.get_str() + "/" + std::to_string(need));
}

void UIGuiBinPanel::Close() { engine::GameObject::Destroy(gameObject()); }
