/*
 * Runs the imprint of one chosen art, from the choice to the result. curWuXueId is the state the
 * steps share: 0 or less means an empty slot, and Refresh derives the slot and the material cells
 * from it. OnChooseClick opens the list, whose callback stores the id; OnTaYinClick checks slot
 * and materials and asks for confirmation; Imprint passes the id to the module, redraws and opens
 * the result panel. Panels and dialogs answer later, so callbacks that need the bench hold a
 * handle and test it. A small entry component shows a lock while the feature is closed.
 */
#include "panels/wuxue/UIWuXueTaYinPanel.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "config/SystemHelper.h"
#include "config/WuXueHelper.h"
#include "config/WuXueTaYinHelper.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "data/SystemOpen.h"
#include "data/WuXue.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "panels/wuxue/UIWuXueTaYinSelectPanel.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIWuXueTaYinPanel, engine::Component) {
  type.Field("resumeItems", &UIWuXueTaYinPanel::resumeItems);
  type.Field("tayinItem", &UIWuXueTaYinPanel::tayinItem);
  type.Method("OnChooseClick", &UIWuXueTaYinPanel::OnChooseClick);
  type.Method("OnTaYinClick", &UIWuXueTaYinPanel::OnTaYinClick);
}

REGISTER_COMPONENT(UIWuXueTaYinSuccessPanel, engine::Component) {
  type.Field("txtGet", &UIWuXueTaYinSuccessPanel::txtGet);
  type.Field("item", &UIWuXueTaYinSuccessPanel::item);
  type.Method("OnGoToClick", &UIWuXueTaYinSuccessPanel::OnGoToClick);
}

REGISTER_COMPONENT(WuXueTaYinBtn, engine::Component) {
  type.Field("lockTip", &WuXueTaYinBtn::lockTip);
  type.Method("Refresh", &WuXueTaYinBtn::Refresh);
}

namespace {
// Returns null after logging, so a caller has to test the result and give up. The argument names
// the panel in the log and opens nothing itself.
UIOpenPanelMgr* Panels(const char* what) {
  UIOpenPanelMgr* mgr = UIOpenPanelMgr::Instance();
  if (!mgr) engine::Log::Error(std::string("imprint: no panel manager to open ") + what);
  return mgr;
}

// Closes a panel through its closing animation, or at once without one.
void ClosePanel(engine::GameObject* panel) {
  if (auto* close = panel->GetComponent<DelayDelete>()) close->SetEnabled(true);
  else engine::GameObject::Destroy(panel);
}
}  // namespace

// --- UIWuXueTaYinPanel ---

engine::GameObject* UIWuXueTaYinPanel::SlotChild(const char* name) const {
  // Gives null for a missing slot as well as for a missing child, so callers need a single test
  // and a template may lack some of the children.
  if (!tayinItem.IsLive()) return nullptr;
  engine::Transform* t = tayinItem->transform()->Find(name);
  return t ? t->gameObject() : nullptr;
}

// Shows which materials an imprint uses before an art is chosen, with an amount of 0 because the
// real cost depends on quality.
void UIWuXueTaYinPanel::ShowDefaultMaterials() {
  const std::vector<int> ids = HelperMgr::Get<WuXueTaYinHelper>().GetDefaultResumeItemList();
  for (size_t i = 0; i < resumeItems.size(); ++i) {
    if (!resumeItems[i].IsLive()) continue;
    // The template decides how many cells there are. With three cells and two default ids, the
    // third cell gets id 0 and is hidden.
    const int id = i < ids.size() ? ids[i] : 0;
    resumeItems[i]->gameObject()->SetActive(id > 0);
    if (id > 0) resumeItems[i]->Init(id, 0);
  }
}

// Sets the look of an empty slot without touching curWuXueId. Refresh reaches the same look when
// the id is 0 or less.
void UIWuXueTaYinPanel::Init() {
  for (const char* hidden : {"UIItem", "txtName"})
    if (engine::GameObject* o = SlotChild(hidden)) o->SetActive(false);
  for (const char* shown : {"chooseTip", "addIcon"})
    if (engine::GameObject* o = SlotChild(shown)) o->SetActive(true);
  ShowDefaultMaterials();
}

// Can be called again at any time, because it sets the visibility of each part in both directions
// rather than relying on what was shown before.
void UIWuXueTaYinPanel::Refresh() {
  const bool none = curWuXueId <= 0;
  for (const char* tip : {"chooseTip", "addIcon"})
    if (engine::GameObject* o = SlotChild(tip)) o->SetActive(none);
  engine::GameObject* cell = SlotChild("UIItem");
  engine::GameObject* name = SlotChild("txtName");
  if (none) {
    if (cell) cell->SetActive(false);
    if (name) name->SetActive(false);
    ShowDefaultMaterials();
    // An empty slot has no quality to look up a cost by, so the default materials stand in and the
    // rest is skipped.
    return;
  }
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  if (cell) {
    if (auto* ui = cell->GetComponent<UIItem>()) ui->Init(curWuXueId);
    cell->SetActive(true);
  }
  if (name) {
    if (auto* text = name->GetComponent<engine::Text>()) text->SetText(items.GetColorName(curWuXueId, true));
    name->SetActive(true);
  }
  const auto costs = HelperMgr::Get<WuXueTaYinHelper>().GetResumeItems(items.GetItemQuality(curWuXueId));
  for (size_t i = 0; i < resumeItems.size(); ++i) {
    if (!resumeItems[i].IsLive()) continue;
    // A quality without a cost list, or with fewer entries than there are cells, yields a default
    // ItemData here. Its itemId must not be positive, as that is what hides the spare cell below.
    const ItemData pair = costs && i < costs->size() ? (*costs)[i] : ItemData{};
    resumeItems[i]->gameObject()->SetActive(pair.itemId > 0);
    if (pair.itemId > 0) resumeItems[i]->Init(pair.itemId, pair.cnt);
  }
}

void UIWuXueTaYinPanel::Select(int itemIndex) {
  curWuXueId = itemIndex;
  Refresh();
}

void UIWuXueTaYinPanel::OnChooseFinish(int wuxueId) {
  curWuXueId = wuxueId;
  Refresh();
}

void UIWuXueTaYinPanel::OnChooseClick() {
  UIOpenPanelMgr* mgr = Panels(kSelectPanel);
  if (!mgr) return;
  // Without the backdrop: a blurred open would replace the bench, which waits for the choice.
  engine::Ref<UIWuXueTaYinPanel> self(this);
  mgr->NoBlurOpenPanelCall(kSelectPanel, [self](engine::GameObject* panel) {
    auto* list = panel ? panel->GetComponent<UIWuXueTaYinSelectPanel>() : nullptr;
    if (!list) return;
    // The bench closed while the list was opening, so nobody is left to take the choice and the
    // new panel is removed again.
    if (!self.IsLive()) {
      engine::GameObject::Destroy(panel);
      return;
    }
    // The present id goes along so that the list can mark the art already chosen. The callback
    // tests the bench once more, since the player may choose long after the list has opened.
    list->Init(self->curWuXueId, [self](int wuxueId) {
      if (self.IsLive()) self->OnChooseFinish(wuxueId);
    });
  });
}

std::string UIWuXueTaYinPanel::KindName(int kind) {
  static const char* const keys[] = {"jianfa", "qianggun", "daofa", "qinggong", "neigong"};
  // Guards the key table: kind 1 reads entry 0 and kind 5 reads entry 4.
  if (kind < 1 || kind > 5) return "";
  return HelperMgr::GetLang2(keys[kind - 1]);
}

// Only checks and asks; nothing is spent here. The order matters: an empty slot is refused first,
// because the quality and the cost are looked up from the chosen id.
void UIWuXueTaYinPanel::OnTaYinClick() {
  if (curWuXueId <= 0) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("tayin_tip6"));
    return;
  }
  const EQuality quality = HelperMgr::Get<CurrencyHelper>().GetItemQuality(curWuXueId);
  const Currency& purse = PlayerData::GetCurrency();
  if (auto costs = HelperMgr::Get<WuXueTaYinHelper>().GetResumeItems(quality))
    for (const ItemData& pair : *costs)
      if (pair.itemId > 0 && !purse.CheckCnt(pair.itemId, pair.cnt)) {
        // The first material that falls short ends the click, so the player sees one message
        // however many are missing.
        GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("mat_not_enough"));
        return;
      }
  const WuXueHelper& arts = HelperMgr::Get<WuXueHelper>();
  std::string text = HelperMgr::GetLang1("tayin_tip1");
  GlobalFunc::FillBuilder(text, 0, KindName(static_cast<int>(arts.GetWuXueType(curWuXueId))));
  GlobalFunc::FillBuilder(text, 1, arts.GetColorName(curWuXueId, false));
  // The comparison uses the order of the enum, so Green and the qualities before it get the extra
  // line.
  if (static_cast<int>(quality) <= static_cast<int>(EQuality::Green)) text += "\n" + HelperMgr::GetLang1("tayin_tip2");
  // The dialog's callback captures the bench and not the id, so Imprint works on whatever
  // curWuXueId holds when the player confirms.
  engine::Ref<UIWuXueTaYinPanel> self(this);
  GlobalFunc::ShowDialogPanel(HelperMgr::GetLang1("wen_xin_tip"), text, [self] {
    if (self.IsLive()) self->Imprint();
  });
}

void UIWuXueTaYinPanel::Imprint() {
  // Copied for the result panel, which opens later: it then names the art that was imprinted even
  // if the bench has moved on to another or has closed.
  const int id = curWuXueId;
  PlayerData::GetDataForId<WuXue>(DataEnum::WuXue).TaYinWuXue(id);
  // Runs after the module has done its work, so the material cells are set up anew. The slot keeps
  // its art, and the player can imprint it again without choosing.
  Refresh();
  UIOpenPanelMgr* mgr = Panels(kSuccessPanel);
  if (!mgr) return;
  // Without the backdrop, so the bench keeps its art behind the result.
  mgr->NoBlurOpenPanelCall(kSuccessPanel, [id](engine::GameObject* panel) {
    if (auto* result = panel ? panel->GetComponent<UIWuXueTaYinSuccessPanel>() : nullptr) result->Init(id);
  });
}

// --- UIWuXueTaYinSuccessPanel ---

void UIWuXueTaYinSuccessPanel::Init(int wuxueId) {
  std::string text = HelperMgr::GetLang1("tayin_tip4");
  GlobalFunc::FillBuilder(text, 0, HelperMgr::Get<WuXueHelper>().GetColorName(wuxueId, false));
  if (txtGet.IsLive()) txtGet->SetText(text);
  // The cell counts the one piece gained, not the pieces held.
  if (item.IsLive()) item->Init(wuxueId, 1);
}

void UIWuXueTaYinSuccessPanel::OnGoToClick() {
  // With the backdrop: the tower replaces the bench, as the player leaves it.
  if (UIOpenPanelMgr* mgr = Panels(kTowerPanel)) mgr->OpenPanel(kTowerPanel, nullptr);
  // Reached even when no panel manager was found, so the button closes the result in any case.
  ClosePanel(gameObject());
}

// --- WuXueTaYinBtn ---

void WuXueTaYinBtn::Start() {
  // The text is written once, here; Refresh only shows or hides the lock around it.
  if (lockTip.IsLive())
    if (auto* text = lockTip->GetComponentInChildren<engine::Text>(true))
      text->SetText(HelperMgr::Get<SystemHelper>().GetNoOpenShow(static_cast<int>(ESystemType::WuXueTaYin)));
  Refresh();
}

// Reads the feature's state afresh on each call, so it can run repeatedly and in any order with
// the event that opens the feature.
void WuXueTaYinBtn::Refresh() {
  const bool open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen).IsOpen(ESystemType::WuXueTaYin);
  if (lockTip.IsLive()) lockTip->SetActive(!open);
}
