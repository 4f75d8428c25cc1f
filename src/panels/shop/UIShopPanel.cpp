/*
 * Runs the shop page: it builds the list of goods row by row, shows levels and refresh counts, and
 * handles the refresh button with its advert fallback. ResetItems empties the list and starts a
 * ticker, and Update drives that ticker along with the recovery and advert countdowns. Refresh
 * redraws the texts and buttons but not the rows, so a change of the offer needs ResetItems too.
 * Refreshing goes from the click through an optional pre-order panel to ExecuteRefresh, and from
 * there to an advert prompt if the shop says no.
 */
#include "panels/shop/UIShopPanel.h"

#include <cmath>

#include "config/GuiBinLingHelper.h"
#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "config/ShopLvHelper.h"
#include "core/EntityPoolMgr.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/TimeTool.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "data/Talent.h"
#include "data/ZhenWuDian.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "panels/shop/ShopRules.h"
#include "panels/shop/UIShopItem.h"
#include "panels/shop/UIShopYuGouSuccessPanel.h"
#include "ui/SystemCheckAddin.h"
#include "ui/UIAdsButton.h"
#include "ui/UIAdsTipPanel.h"

REGISTER_COMPONENT(UIShopPanel, engine::Component) {
  type.Field("pref", &UIShopPanel::pref);
  type.Field("itemView", &UIShopPanel::itemView);
  type.Field("txtLvDesc", &UIShopPanel::txtLvDesc);
  type.Field("upgradeBtn", &UIShopPanel::upgradeBtn);
  type.Field("maxShopFlag", &UIShopPanel::maxShopFlag);
  type.Field("btnYuGou", &UIShopPanel::btnYuGou);
  type.Field("GuiBinEnter", &UIShopPanel::GuiBinEnter);
  type.Field("txtGuiBinLv", &UIShopPanel::txtGuiBinLv);
  type.Field("txtTalentAdd", &UIShopPanel::txtTalentAdd);
  type.Field("txtAds", &UIShopPanel::txtAds);
  type.Field("txtRefreshCnt", &UIShopPanel::txtRefreshCnt);
  type.Field("txtRefreshTime", &UIShopPanel::txtRefreshTime);
  type.Field("AdsButton", &UIShopPanel::AdsButton);
  type.Field("txtCdTime", &UIShopPanel::txtCdTime);
  type.Field("loadCD", &UIShopPanel::loadCD);
  type.Method("OnRefreshClick", &UIShopPanel::OnRefreshClick);
  type.Method("OnAdsFinish", &UIShopPanel::OnAdsFinish);
}

namespace {
Shop& TheShop() { return PlayerData::GetDataForId<Shop>(DataEnum::Shop); }

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t.IsLive()) t->SetText(s);
}
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.IsLive()) o->SetActive(on);
}
void ShowText(const engine::Ref<engine::Text>& t, bool on) {
  if (t.IsLive()) t->gameObject()->SetActive(on);
}
// Puts the argument into slot 0 of the language text.
std::string Lang1With(const std::string& key, const std::string& arg) {
  std::string s = HelperMgr::GetLang1(key);
  GlobalFunc::FillBuilder(s, 0, arg);
  return s;
}
}  // namespace

void UIShopPanel::Start() {
  EventManager& bus = EventManager::Instance();
  bus.AddEventListener(CV_EventType::RecoverShopRefreshCnt, this, &UIShopPanel::OnRecoverShopRefreshCnt);
  bus.AddEventListener(CV_EventType::ShopItemChange, this, &UIShopPanel::OnBuyShopItem);
  bus.AddEventListener(CV_EventType::ShopUpgrade, this, &UIShopPanel::OnShopUpgrade);
  bus.AddEventListener(CV_EventType::GuiBinUpgrade, this, &UIShopPanel::OnGuiBinUpgrade);
  listening_ = true;
  // Done before the rows and texts are drawn, so both show the guest level as it stands after the
  // check.
  TheShop().CheckGuiBinUpgrade();
  ResetItems();
  Refresh();
}

void UIShopPanel::OnEnable() {
  // An enable that comes before Start is skipped, because Start draws the page itself. Later
  // enables bring the texts up to date and leave the rows alone.
  if (listening_) Refresh();
}

void UIShopPanel::OnDestroy() {
  if (!listening_) return;
  EventManager& bus = EventManager::Instance();
  bus.RemoveEventListener(CV_EventType::RecoverShopRefreshCnt, this, &UIShopPanel::OnRecoverShopRefreshCnt);
  bus.RemoveEventListener(CV_EventType::ShopItemChange, this, &UIShopPanel::OnBuyShopItem);
  bus.RemoveEventListener(CV_EventType::ShopUpgrade, this, &UIShopPanel::OnShopUpgrade);
  bus.RemoveEventListener(CV_EventType::GuiBinUpgrade, this, &UIShopPanel::OnGuiBinUpgrade);
  listening_ = false;
}

// The ticker is stopped first, so that a build still under way can't add a row of the old offer to
// the emptied list. The index returns to 0 together with the new list.
void UIShopPanel::ResetItems() {
  ticker_.Clear();
  Clear();
  loadIndex_ = 0;
  shopItems = TheShop().GetShopItems();
  if (shopItems.empty()) return;
  ticker_ = RowTicker(RowTicker::Clock::Unscaled, loadCD);
  // Building one row per tick spreads the cost over several frames. The callback drops the
  // ticker's own number, since loadIndex_ tracks the place and can fall behind it when a broken
  // entry is removed or a build fails.
  ticker_.Start(static_cast<int>(shopItems.size()), [this](int) { CreateItem(); }, true);
}

void UIShopPanel::Clear() {
  if (!itemView.IsLive() || !itemView->content.IsLive()) return;
  engine::GameObject* content = itemView->content->gameObject();
  EntityPoolMgr* pools = EntityPoolMgr::Instance.get();
  // Counting down keeps the remaining indexes valid when a row leaves the content, as it does on
  // its way to the pool.
  for (int i = content->childCount(); i-- > 0;) {
    engine::GameObject* row = content->GetChild(i);
    if (auto* item = row->GetComponent<UIShopItem>()) {
      // Without good and owner the row counts as not in use, so events that reach it in the pool
      // change nothing.
      item->data.reset();
      item->owner = {};
    }
    if (pools) {
      pools->Push(kRowPool, row);
    } else {
      row->SetActive(false);
      engine::GameObject::Destroy(row);
    }
  }
}

// Builds at most one row, for the good at loadIndex_. In a list of A, broken, B with loadIndex_ at
// 1, the broken entry is erased, B moves to place 1 and is built in this same call.
void UIShopPanel::CreateItem() {
  // A broken entry (no pool id) leaves the shop here; the next entry takes its turn.
  while (loadIndex_ < static_cast<int>(shopItems.size()) && (!shopItems[loadIndex_] || shopItems[loadIndex_]->id <= 0)) {
    // A null entry has no index to report or to remove from the shop by, so it is dropped from the
    // page's list alone.
    if (const auto& broken = shopItems[loadIndex_]) {
      engine::Log::Warningf("UIShopPanel: the good of index {} has no pool id; it is removed from the shop", broken->index);
      TheShop().RemoveItem(broken->index);
    }
    shopItems.erase(shopItems.begin() + loadIndex_);
  }
  // The ticker's count was fixed before broken entries were dropped. With five goods and one of
  // them broken, the fifth tick ends here.
  if (loadIndex_ >= static_cast<int>(shopItems.size())) return;
  if (!itemView.IsLive() || !itemView->content.IsLive()) {
    engine::Log::Error("UIShopPanel: the page has no list to build into");
    return;
  }
  engine::GameObject* content = itemView->content->gameObject();
  engine::GameObject* row = nullptr;
  if (EntityPoolMgr* pools = EntityPoolMgr::Instance.get()) row = pools->Get(kRowPool, content->transform());
  // The template is the fallback for when there is no pool manager or the pool gives no row.
  if (!row && pref) row = engine::Instantiate(*pref, content);
  auto* item = row ? row->GetComponent<UIShopItem>() : nullptr;
  if (!item) {
    engine::Log::Error("UIShopPanel: the row template gives no UIShopItem");
    // An object without the row component is of no use to the list, and leaving it would put an
    // empty entry among the goods.
    if (row) engine::GameObject::Destroy(row);
    return;
  }
  // A pooled row comes back last among its siblings, so the list keeps the offer's order; its
  // name carries its place, for automation.
  row->transform()->SetAsLastSibling();
  row->SetName(std::string(kRowPool) + std::to_string(loadIndex_));
  // Init comes before the row is activated, so a reused row doesn't appear with its previous good.
  item->Init(shopItems[static_cast<size_t>(loadIndex_)], this);
  row->SetActive(true);
  // Advanced after a finished row only; the error returns above leave it, so the next tick tries
  // the same good again.
  ++loadIndex_;
}

void UIShopPanel::Update() {
  ticker_.Tick();
  if (recoverTimer > 0) {
    // Unscaled time keeps the countdown running at real speed when the game's time scale changes.
    // At 0 it stops and waits for Refresh to set it anew.
    recoverTimer -= engine::Time::unscaledDeltaTime();
    FormatRecoverTime();
  }
  RefreshCooldown();
}

void UIShopPanel::FormatRecoverTime() {
  if (recoverTimer < 0) recoverTimer = 0;
  // A hidden text is skipped without updating shownRecover_, so the caller must activate the text
  // before calling this.
  if (!txtRefreshTime.IsLive() || !txtRefreshTime->gameObject()->activeSelf()) return;
  const int64_t seconds = static_cast<int64_t>(recoverTimer);
  // Update calls this each frame while the countdown runs, but the text changes once a second:
  // 59.9 and 59.1 both give 59, and the second call returns here.
  if (seconds == shownRecover_) return;
  shownRecover_ = seconds;
  txtRefreshTime->SetText(TimeTool::TwoToTime(static_cast<int32_t>(seconds)));
}

// The advert button and the cooldown text take turns: above 0 the text shows, otherwise the
// button. Called every frame, so SetActive is used just when the state differs, and the text is
// rewritten when the second changes.
void UIShopPanel::RefreshCooldown() {
  const int32_t cd = TheShop().adsCd;
  const bool cooling = cd > 0;
  if (AdsButton.IsLive() && AdsButton->gameObject()->activeSelf() == cooling) AdsButton->gameObject()->SetActive(!cooling);
  if (txtCdTime.IsLive() && txtCdTime->gameObject()->activeSelf() != cooling) txtCdTime->gameObject()->SetActive(cooling);
  if (!cooling || cd == shownCd_) return;
  shownCd_ = cd;
  std::string text = HelperMgr::GetLang2("shaohou");
  GlobalFunc::FillBuilder(text, 0, shop_rules::CooldownText(cd));
  SetText(txtCdTime, text);
}

// Redraws everything but the rows from the shop's current data. It can be called at any time after
// the data is loaded and restarts the recovery countdown from the shop's own remaining time.
void UIShopPanel::Refresh() {
  Shop& shop = TheShop();
  const ShopLvHelper& levels = HelperMgr::Get<ShopLvHelper>();
  SetText(txtLvDesc, Lang1With("shop_lv_desc", std::to_string(shop.GetShopLv())));
  const bool top = levels.CheckMax(shop.GetShopLv());
  Show(upgradeBtn, !top);
  Show(maxShopFlag, top);
  Show(btnYuGou, shop_rules::ShowsPreOrder(PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian).GetPassLvCnt(),
                                           PlayerData::GetDataForId<Level>(DataEnum::Level).GetCurLevel()));
  RefreshGuiBin();
  const int32_t have = shop.GetReleaseRefreshCnt();
  const bool recovering = have < shop.GetRecoverCntMax();
  // The text has to be active before FormatRecoverTime runs below, which skips an inactive one.
  ShowText(txtRefreshTime, recovering);
  if (recovering) {
    recoverTimer = static_cast<float>(shop.GetRecoverReleaseTime());
    // The shown seconds are never negative, so -1 matches none of them and forces the text to be
    // written even if the second is unchanged.
    shownRecover_ = -1;
    FormatRecoverTime();
  }
  SetText(txtRefreshCnt, std::to_string(have) + HelperMgr::GetLang1("cnt"));
  SetText(txtAds, Lang1With("add_cnt", std::to_string(shop.GetAdsAddRefreshCnt())));
  if (GuiBinEnter.IsLive())
    if (auto* gate = GuiBinEnter->GetComponent<SystemCheckAddin>()) {
      gate->SetState(gate->IsCheckOpen());
      gate->EventCheckSystem();
    }
  // A cooldown being shown is above 0, so -1 forces its text to be written again.
  shownCd_ = -1;
  RefreshCooldown();
}

void UIShopPanel::RefreshGuiBin() {
  const Shop& shop = TheShop();
  SetText(txtGuiBinLv, std::to_string(shop.GetGuiBinLv()) + HelperMgr::GetLang1("grade"));
  const Talent& talents = PlayerData::GetDataForId<Talent>(DataEnum::Talent);
  const bool talent = talents.ContainsTalent(ETalentType::ShopAdsExtraAddCnt);
  // The text is hidden when the talent is missing, so a bonus written earlier doesn't stay on the
  // page.
  ShowText(txtTalentAdd, talent);
  if (talent)
    SetText(txtTalentAdd, Lang1With("talent_already_add_cnt_desc",
                                    std::to_string(talents.GetTalentValueInt(ETalentType::ShopAdsExtraAddCnt))));
  SetText(txtAds, Lang1With("add_cnt", std::to_string(shop.GetAdsAddRefreshCnt())));
}

// Refreshing would replace the offer, so pre-ordered goods found in it are brought to the player's
// notice first. Locked goods are left out of that search; when nothing is found the refresh goes
// ahead directly.
void UIShopPanel::OnRefreshClick() {
  Shop& shop = TheShop();
  if (!shop.GetYuGouList().empty()) {
    const ShopItemPoolHelper& pool = HelperMgr::Get<ShopItemPoolHelper>();
    yugouSuccessList = shop_rules::FoundPreOrdered(
        shop.GetShopItems(), shop.GetYuGouList(), [&shop](int32_t index) { return shop.IsLockItem(index); },
        [&pool](int id) { return pool.GetItemId(id); });
    if (!yugouSuccessList.empty()) {
      UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
      if (!panels) {
        engine::Log::Error("UIShopPanel: no panel manager for the pre-order panel");
        // Returns without refreshing, so the goods that were found are not lost from the offer
        // unseen.
        return;
      }
      // The panel may outlive this page. The reference is checked before use, and the list is
      // copied so that the callback doesn't depend on the page's member.
      engine::Ref<UIShopPanel> self(this);
      std::vector<int> found = yugouSuccessList;
      panels->OpenPanel(kSuccessPanel, [self, found](engine::GameObject* panel) {
        auto* success = panel ? panel->GetComponent<UIShopYuGouSuccessPanel>() : nullptr;
        if (!success) return;
        success->Init(found, [self] {
          if (self.IsLive()) self->ExecuteRefresh();
        });
      });
      // The refresh now waits for the success panel to run its callback.
      return;
    }
  }
  ExecuteRefresh();
}

void UIShopPanel::ExecuteRefresh() {
  // On success the offer has changed, so the rows are rebuilt as well as the texts. On refusal the
  // rows stay and the advert prompt opens instead.
  if (TheShop().ExecuteRefresh()) {
    ResetItems();
    Refresh();
    return;
  }
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) {
    engine::Log::Error("UIShopPanel: no panel manager for the advert prompt");
    return;
  }
  std::string content = HelperMgr::GetLang2("guankanshipinshuaxin");
  // The prompt names the number of refreshes the advert will add, the same shop figure that
  // OnAdsFinish later grants.
  GlobalFunc::FillBuilder(content, 0, "<color=#459021ff>" + std::to_string(TheShop().GetAdsAddRefreshCnt()) + "</color>");
  engine::Ref<UIShopPanel> self(this);
  panels->OpenPanel("UIAdsTipPanel", [self, content](engine::GameObject* panel) {
    auto* tip = panel ? panel->GetComponent<UIAdsTipPanel>() : nullptr;
    if (!tip) return;
    tip->Init(content, kAdsName, "", HelperMgr::GetLang2("shuaxincishu"), "", HelperMgr::GetLang2("guankan"), nullptr,
              [self] {
                if (self.IsLive()) self->OnAdsFinish();
              });
  });
}

// Grants the advert's refreshes and, where it applies, reputation. It doesn't refresh the goods;
// the player taps the button again and spends one of the new refreshes.
void UIShopPanel::OnAdsFinish() {
  Shop& shop = TheShop();
  // Read before anything is added, so the reward is the one for the level at which the advert was
  // watched.
  const int32_t g = shop.GetGuiBinLv();
  shop.AddAdsRefreshCnt(shop.GetAdsAddRefreshCnt());
  const GuiBinLingHelper& guests = HelperMgr::Get<GuiBinLingHelper>();
  // Reputation serves to raise the guest level, so none is given while that feature is closed or
  // once the top level is reached.
  if (PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::GuiBinLing) && !guests.CheckMax(g)) {
    const int s = guests.GetAddShengWang(g);
    if (s > 0) {
      GlobalFunc::ShowGetCurrencyPz(static_cast<int>(CurrencyEnum::ShengWang), mpz_class(s), true);
      PlayerData::GetCurrency().AddValue(CurrencyEnum::ShengWang, mpz_class(s), true);
    }
  }
  Refresh();
  shop.SetAdsCDTime();
  // Refresh above ran before the cooldown was set and so drew the old state. Drawing it again here
  // swaps the button for the countdown at once instead of at the next Update.
  shownCd_ = -1;
  RefreshCooldown();
}
