/*
 * Shows the learnt arts of one kind as a column of rows and fills a card for the selected one. A
 * tab click maps the tab to a kind, fetches that kind's list from the module and builds the rows;
 * the row whose id equals selectId becomes selectItem and fills the card. A click on a row goes
 * through its owner to Select, which moves the highlight and refills the card. An upgrade passes
 * the root-bone gate, then the silver check, with an advert prompt when silver is short. Both
 * upgrade paths end in UpdateLvStateFlush, which redraws the card and moves the active mark.
 */
#include "panels/wuxue/UIWuXuePanel.h"

#include <cmath>
#include <limits>

#include "config/AttributeHelper.h"
#include "config/CanshuHelper.h"
#include "config/HelperMgr.h"
#include "config/WuXueHelper.h"
#include "config/WuXueQualityTypeHelper.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/MusicAndSoundManager.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/PlayerData.h"
#include "engine/anim/TransformTweens.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Sprite.h"
#include "ui/UIAdsTipPanel.h"
#include "ui/UITalentAddin.h"

REGISTER_COMPONENT(UIWuXueNameItem, engine::Component) {
  type.Field("txtName", &UIWuXueNameItem::txtName);
  type.Field("qiyongFlag", &UIWuXueNameItem::qiyongFlag);
  type.Field("selectFlag", &UIWuXueNameItem::selectFlag);
  type.Field("normalFlag", &UIWuXueNameItem::normalFlag);
  type.Field("redPoint", &UIWuXueNameItem::redPoint);
  type.Method("OnClick", &UIWuXueNameItem::OnClick);
}

// Members are registered under these strings, so a member can be renamed in C++ while its string
// stays, but a changed string breaks a template that still uses the old one.
REGISTER_COMPONENT(UIWuXuePanel, engine::Component) {
  type.Field("TipsShow", &UIWuXuePanel::TipsShow);
  type.Field("tapGroup", &UIWuXuePanel::tapGroup);
  type.Field("EmptyFlag", &UIWuXuePanel::EmptyFlag);
  type.Field("lineObj", &UIWuXuePanel::lineObj);
  type.Field("Normal", &UIWuXuePanel::Normal);
  type.Field("itemList", &UIWuXuePanel::itemList);
  type.Field("itemPref", &UIWuXuePanel::itemPref);
  type.Field("imgJianYing", &UIWuXuePanel::imgJianYing);
  type.Field("TalentObj", &UIWuXuePanel::TalentObj);
  type.Field("txtLevel", &UIWuXuePanel::txtLevel);
  type.Field("txtName", &UIWuXuePanel::txtName);
  type.Field("txtAttr1Name", &UIWuXuePanel::txtAttr1Name);
  type.Field("txtAttr1Value", &UIWuXuePanel::txtAttr1Value);
  type.Field("txtAttr2Name", &UIWuXuePanel::txtAttr2Name);
  type.Field("txtAttr2Value", &UIWuXuePanel::txtAttr2Value);
  type.Field("txtAttr3Name", &UIWuXuePanel::txtAttr3Name);
  type.Field("txtAttr3Value", &UIWuXuePanel::txtAttr3Value);
  type.Field("resumeBtn", &UIWuXuePanel::resumeBtn);
  type.Field("maxFlag", &UIWuXuePanel::maxFlag);
  type.Field("txtNeedAttribute", &UIWuXuePanel::txtNeedAttribute);
  type.Field("txtAutoUseTip", &UIWuXuePanel::txtAutoUseTip);
  type.Method("OnTapClick", &UIWuXuePanel::OnTapClick);
  type.Method("OnUpgradeClick", &UIWuXuePanel::OnUpgradeClick);
}

REGISTER_COMPONENT(WuXueBtn, engine::Component) {}

namespace {
WuXue& Arts() { return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue); }

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
  if (t.IsLive()) t->SetText(s);
}
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
  if (o.IsLive()) o->SetActive(on);
}
// The parent object of a text (the attribute rows 2 and 3).
void ShowRowOf(const engine::Ref<engine::Text>& t, bool on) {
  if (!t.IsLive()) return;
  if (engine::Transform* p = t->transform()->parent()) p->gameObject()->SetActive(on);
}

// Saturates rather than cutting off high bits: a cost too large for a signed long becomes the
// largest int64_t, and a negative one that does not fit becomes the smallest.
int64_t ToInt64(const mpz_class& v) {
  if (v.fits_slong_p()) return v.get_si();
  return v > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Both members are language keys, but they are looked up differently by ResetWuXue: tips through
// GetLang2 and attribute through GetLang1.
struct KindTexts {
  const char* tips;
  const char* attribute;
};
// Index: EWuXueType 1..5.
constexpr KindTexts kKindTexts[] = {
    {"jianfatips", "atk_power"},    {"gunfatips", "atk_power"}, {"daofatips", "atk_power"},
    {"qinggongtips", "speed"},      {"neigongtips", "neili"},
};

// The root-bone gate of the selected art: from need level on, the next level needs root bone.
struct GenJiGate {
  int needLv = 0;
  // need and have stay 0 while applies is false, so test applies before comparing them.
  int need = 0;
  int64_t have = 0;
  bool applies = false;  // needLv > 0 and lv >= needLv
};
// Used by both the button's look and the click, so the two judge an art by the same rule. With a
// need level of 10, an art at level 9 is not gated, while at level 10 the gate applies and the two
// amounts are fetched. A need level of 0 or less means no gate at any level.
GenJiGate GateOf(const WuXueItemData& art) {
  const WuXueHelper& arts = HelperMgr::Get<WuXueHelper>();
  GenJiGate g;
  g.needLv = HelperMgr::Get<WuXueQualityTypeHelper>().GetGenJiNeedLv(arts.GetWuXueType(art.id), arts.GetQuality(art.id));
  g.applies = g.needLv > 0 && art.lv >= g.needLv;
  if (g.applies) {
    g.need = Arts().GetGenJiNeed(art.id);
    g.have = GlobalFunc::GetAttributeValue(static_cast<int>(EAttribute::GenJi));
  }
  return g;
}
}  // namespace

// --- UIWuXueNameItem ---

void UIWuXueNameItem::Init(const std::shared_ptr<WuXueItemData>& item, UIWuXuePanel* owner_) {
  itemData = item;
  owner = engine::Ref<UIWuXuePanel>(owner_);
  // A null item leaves a row whose Id() is 0, with the texts and the red dot untouched.
  if (!itemData) return;
  SetText(txtName, HelperMgr::Get<WuXueHelper>().GetColorName(itemData->id, false));
  // The dot is keyed by the art's id; OnDisable takes a non-empty key as the sign that there is
  // something to mark.
  if (redPoint.IsLive()) redPoint->SetTypeStr(std::to_string(itemData->id));
}

// Returns whether this row is now the active one, which lets callers set the mark and learn its
// holder in one call.
bool UIWuXueNameItem::SetEquipFlag(int equipId) {
  const bool on = itemData && itemData->id == equipId;
  Show(qiyongFlag, on);
  return on;
}

void UIWuXueNameItem::ResetSelect(bool isSelect) {
  Show(selectFlag, isSelect);
  Show(normalFlag, !isSelect);
}

void UIWuXueNameItem::OnClick() {
  if (redPoint.IsLive()) redPoint->MakeRed();
  if (owner.IsLive()) owner->Select(this);
}

void UIWuXueNameItem::OnDisable() {
  // Rows are also disabled while the game shuts down, when the player data may already be gone, so
  // its existence is tested before the dot is marked.
  if (redPoint.IsLive() && !redPoint->type_.empty() && PlayerData::HasInstance()) redPoint->MakeRed();
}

// --- UIWuXuePanel ---

void UIWuXuePanel::Start() {
  if (!tapGroup.IsLive()) {
    engine::Log::Error("UIWuXuePanel: the page has no tab group");
    return;
  }
  // The remembered index is handed over before the group is made active, so it comes up on the tab
  // that was open last. OnTapClick keeps that index up to date.
  tapGroup->SetIndex(Arts().TapGroupIndex);
  tapGroup->gameObject()->SetActive(true);
}

void UIWuXuePanel::OnTapClick() {
  if (!tapGroup.IsLive()) return;
  // Cleared before ResetWuXue, which picks the first art of the list only when selectId is 0 or
  // less. An id kept from another tab would match no row, and the card would not be refilled.
  selectId = 0;
  const int index = tapGroup->Index();
  // Tabs count from 0 and kinds from 1, so tab 3 shows kind 4, the one with the speed texts.
  ResetWuXue(static_cast<EWuXueType>(index + 1));
  Arts().TapGroupIndex = index;
}

void UIWuXuePanel::ResetWuXue(EWuXueType type) {
  const int kind = static_cast<int>(type);
  // Guards the table index: kinds 1 to 5 read entries 0 to 4, and any other value takes the branch
  // that blanks the tips.
  if (kind >= 1 && kind <= 5) {
    const KindTexts& t = kKindTexts[kind - 1];
    std::string tip = HelperMgr::GetLang1("wu_xue_auto_qiyong_tip");
    GlobalFunc::FillBuilder(tip, 0, HelperMgr::GetLang1(t.attribute));
    SetText(txtAutoUseTip, tip);
    SetText(TipsShow, HelperMgr::GetLang2(t.tips));
  } else {
    SetText(TipsShow, "");
  }
  list = &Arts().GetWuXueList(type, true);
  const bool empty = list->empty();
  Show(Normal, !empty);
  Show(lineObj, !empty);
  Show(EmptyFlag, empty);
  // The old rows go before the return for an empty list; otherwise a kind without arts would still
  // show the names of the former tab.
  ClearNameItems();
  if (empty) return;
  // Calling front() is valid here because the empty list has already returned. A positive selectId
  // is kept, so rebuilding the rows can preserve the selection.
  if (selectId <= 0) selectId = list->front()->id;
  CreateNameItems();
}

// Tabs 0 to 2 share one active weapon art, while tabs 3 and 4 each have their own. The weapon art
// may therefore belong to another weapon tab; then no row here matches and curQiyongItem stays
// empty. Without a tab group the answer is the one for tab 0.
int UIWuXuePanel::ActiveIdOfTab() const {
  const int index = tapGroup.IsLive() ? tapGroup->Index() : 0;
  WuXue& arts = Arts();
  if (index == 4) return arts.GetQiYongNeiGongWuXueId();
  if (index == 3) return arts.GetQiYongQingGoangWuXueId();
  return arts.GetSafeQiYongWeaponWuXue();
}

void UIWuXuePanel::CreateNameItems() {
  // Reset before the early return, so that the handle never keeps pointing at a row of the former
  // list.
  curQiyongItem = {};
  if (!list || !itemPref || !itemList.IsLive()) return;
  const int active = ActiveIdOfTab();
  nameItems.reserve(list->size());
  // A copy of the handles: Refresh below may reach the module, which owns the list.
  const WuXueData::List arts = *list;
  for (const auto& art : arts) {
    if (!art) continue;
    engine::GameObject* row = engine::Instantiate(*itemPref, itemList.get());
    if (!row) continue;
    auto* item = row->GetComponent<UIWuXueNameItem>();
    if (!item) {
      engine::Log::Error("UIWuXuePanel: the name row template has no UIWuXueNameItem");
      engine::GameObject::Destroy(row);
      // Later rows would come from the same template and fail the same way, so the loop ends here
      // instead of moving on to the next art.
      return;
    }
    item->Init(art, this);
    if (item->SetEquipFlag(active)) curQiyongItem = engine::Ref<UIWuXueNameItem>(item);
    item->ResetSelect(art->id == selectId);
    row->SetName("wuXue" + std::to_string(art->id));
    row->SetActive(true);
    nameItems.emplace_back(item);
    if (art->id == selectId) {
      // Worked out before selectItem is replaced by the new row. If the former row of this art is
      // still live during a rebuild, Refresh gets true and does not replay the picture's slide.
      const bool isSame = selectItem.IsLive() && selectItem->Id() == art->id;
      selectItem = engine::Ref<UIWuXueNameItem>(item);
      Refresh(isSame);
    }
  }
}

void UIWuXuePanel::ClearNameItems() {
  for (auto& row : nameItems)
    if (row.IsLive()) {
      // Disabled now (marking its art seen), destroyed at the end of the frame.
      row->gameObject()->SetActive(false);
      engine::GameObject::Destroy(row->gameObject());
    }
  nameItems.clear();
}

void UIWuXuePanel::Select(UIWuXueNameItem* item) {
  // The old highlight goes first and the new one is set after it, so a click on the row already
  // selected leaves it highlighted.
  if (selectItem.IsLive()) selectItem->ResetSelect(false);
  // Compared before selectItem is overwritten in the next statement; afterwards the two would
  // always be equal.
  const bool isSame = item && selectItem.get() == item;
  selectItem = engine::Ref<UIWuXueNameItem>(item);
  if (item) item->ResetSelect(true);
  // A null item clears the selection: the id becomes 0 and Refresh returns at its first test,
  // leaving the card as it was.
  selectId = item ? item->Id() : 0;
  Refresh(isSame);
}

// Fills the parts that depend on which art is selected, the picture and the talent, and then
// leaves the parts that change with its level to RefreshCard. After an upgrade only RefreshCard
// runs, so the picture is neither reloaded nor animated.
void UIWuXuePanel::Refresh(bool isSame) {
  if (!selectItem.IsLive() || !selectItem->ItemData()) return;
  const int id = selectItem->Id();
  const WuXueConfig row = HelperMgr::Get<WuXueHelper>().GetConfig(id);
  if (imgJianYing.IsLive()) {
    // Until (or unless) the picture arrives the image shows a box named after it, never the
    // previous art's picture.
    if (row.jian_ying != shownPicture_) {
      imgJianYing->SetSprite(engine::Sprite::Placeholder(row.jian_ying));
      shownPicture_ = row.jian_ying;
    }
    // The picture may arrive after the page is gone, so the callback holds a handle it can test
    // instead of a bare pointer.
    engine::Ref<UIWuXuePanel> self(this);
    GlobalFunc::LoadTextureToImage(row.jian_ying, imgJianYing.get(), [self, isSame] {
      if (self.IsLive() && !isSame) self->AnimatePicture();
    }, true);
  }
  if (TalentObj.IsLive())
    if (auto* talent = TalentObj->GetComponent<UITalentAddin>()) talent->SetItemId(id);
  RefreshCard();
}

void UIWuXuePanel::AnimatePicture() {
  if (!imgJianYing.IsLive()) return;
  engine::Transform* t = imgJianYing->transform();
  // A slide still running from the previous selection would keep moving the picture after it is
  // put back to the start. Kill finds it by the image's object, which is why the new tween below
  // names that object as its target.
  engine::tween::Kill(imgJianYing->gameObject());
  t->SetLocalScale(engine::Vec3{1.6f, 1.6f, 1.6f});
  // Only x is reset; y and z keep their values. The picture then slides from x = 0 to x = 108 at
  // the fixed scale of 1.6.
  engine::Vec3 p = t->localPosition();
  p.x = 0;
  t->SetLocalPosition(p);
  engine::tween::LocalMoveX(t, 108, 0.2f).SetEase(engine::Ease::OutSine).SetTarget(imgJianYing->gameObject());
}

void UIWuXuePanel::RefreshCard() {
  if (!selectItem.IsLive() || !selectItem->ItemData()) return;
  const WuXueItemData& art = *selectItem->ItemData();
  const WuXueHelper& arts = HelperMgr::Get<WuXueHelper>();
  const WuXueQualityTypeHelper& kinds = HelperMgr::Get<WuXueQualityTypeHelper>();
  const EWuXueType kind = arts.GetWuXueType(art.id);
  const EQuality quality = arts.GetQuality(art.id);
  std::string lv = HelperMgr::GetLang1("lv_desc");
  GlobalFunc::FillBuilder(lv, 0, std::to_string(art.lv));
  SetText(txtLevel, lv);
  SetText(txtName, arts.GetColorName(art.id, false));
  SetText(txtAttr1Name, kinds.GetAttribute1Name(kind, quality));
  SetText(txtAttr1Value, std::to_string(art.curAttribute1Value));
  const bool two = kinds.CheckAttribute2Valid(kind, quality);
  // Whether rows 2 and 3 exist depends on the art's kind and quality. The row is switched on as
  // well as off, because the art shown before may have had a different set of attributes.
  ShowRowOf(txtAttr2Name, two);
  if (two) {
    SetText(txtAttr2Name, kinds.GetAttribute2Name(kind, quality));
    SetText(txtAttr2Value, "+" + std::to_string(art.curAttribute2Value));
  }
  const bool three = kinds.CheckAttribute3Valid(kind, quality);
  ShowRowOf(txtAttr3Name, three);
  if (three) {
    SetText(txtAttr3Name, kinds.GetAttribute3Name(kind, quality));
    SetText(txtAttr3Value, "+" + std::to_string(art.curAttribute3Value));
  }
  RefreshUpgradeBtn();
}

// For display only. A module cost of 33 gives 34.65 and is shown as 34, since the fraction is
// dropped, not rounded.
int64_t UIWuXuePanel::ShownCost(int id, int lv) {
  const int64_t base = ToInt64(Arts().GetUpgradeResume(id, lv));
  const double shown = static_cast<double>(base) * 1.05;
  // Converting a double beyond the int64_t range is undefined, so the limit sits slightly below
  // the type's maximum of about 9.22e18. A cost that ToInt64 has already capped exceeds the limit
  // once multiplied by 1.05, and is shown as the maximum.
  if (!(shown < 9.2e18)) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(std::trunc(shown));
}

// Settles three states: at the top level only the max mark shows; below it the cost button shows;
// and if the gate applies too, the needed root bone appears and decides how the button looks.
void UIWuXuePanel::RefreshUpgradeBtn() {
  if (!selectItem.IsLive() || !selectItem->ItemData()) return;
  const WuXueItemData& art = *selectItem->ItemData();
  const bool below = art.lv < HelperMgr::Get<CanshuHelper>().GetWuXueMaxLv();
  Show(maxFlag, !below);
  if (resumeBtn.IsLive()) resumeBtn->gameObject()->SetActive(below);
  if (txtNeedAttribute.IsLive()) txtNeedAttribute->gameObject()->SetActive(below);
  if (!below) return;
  if (resumeBtn.IsLive()) {
    const mpz_class silver = PlayerData::GetCurrency().GetValue(CurrencyEnum::YinLiang);
    resumeBtn->InitResume(mpz_class(static_cast<long>(ShownCost(art.id, art.lv))), silver);
    // Reset to the state used when the need is met, because the previous art may have left the
    // button in the other one. The gate below may change it again.
    resumeBtn->SetGray(true, false);
  }
  const GenJiGate gate = GateOf(art);
  // Replaces the visibility set above: below the top level the line appears only for an art whose
  // gate applies.
  if (txtNeedAttribute.IsLive()) txtNeedAttribute->gameObject()->SetActive(gate.applies);
  if (!gate.applies) return;
  const bool enough = gate.have >= gate.need;
  if (resumeBtn.IsLive()) resumeBtn->SetGray(enough, false);
  std::string line = HelperMgr::GetLang1("wuxue_need_attribute");
  GlobalFunc::FillBuilder(line, 0, HelperMgr::Get<AttributeHelper>().GetName(EAttribute::GenJi));
  const std::string need = std::to_string(gate.need);
  line += enough ? need : "<#A30000>" + need + "</color>";
  SetText(txtNeedAttribute, line);
}

// Being static, it can be called from the advert callback, which captures only a handle to the
// page and not this.
void UIWuXuePanel::PlayUpgradeSound() {
  if (MusicAndSoundManager* sound = MusicAndSoundManager::Instance()) sound->PlaySound(kUpgradeSound, 1);
  else engine::Log::Debugf("UIWuXuePanel: no sound player for {}", kUpgradeSound);
}

void UIWuXuePanel::OnUpgradeClick() {
  if (!selectItem.IsLive() || !selectItem->ItemData()) return;
  const WuXueItemData& art = *selectItem->ItemData();
  // Worked out again at the click instead of being read off the button, so a button drawn earlier
  // cannot let an upgrade past the gate.
  const GenJiGate gate = GateOf(art);
  if (gate.applies && gate.have < gate.need) {
    std::string tip = HelperMgr::GetLang2("yaoqiugenji");
    GlobalFunc::FillBuilder(tip, 0, "<color=#ffff00>" + std::to_string(gate.need) + "</color>");
    // The second slot is the shortfall: with 30 needed and 22 held, the tip names 30 and 8.
    GlobalFunc::FillBuilder(tip, 1, "<color=#459021ff>" + std::to_string(gate.need - gate.have) + "</color>");
    GlobalFunc::MorePiaoZi(tip);
    return;
  }
  // Admitted on the base cost, as the module's upgrade red dot is; the module then charges
  // the cost x 1.05 and stops the silver at zero.
  const mpz_class cost = Arts().GetUpgradeResume(art.id, art.lv);
  if (PlayerData::GetCurrency().CheckCnt(CurrencyEnum::YinLiang, cost)) {
    // The module must finish first, since the redraw that follows reads the new level and the
    // active art from it. The second argument is true on this paid path and false for the advert.
    Arts().Upgrade(art.id, true);
    UpdateLvStateFlush();
    PlayUpgradeSound();
    return;
  }
  UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance();
  if (!panels) {
    engine::Log::Error("UIWuXuePanel: no panel manager for the advert prompt");
    return;
  }
  // The prompt opens later and its button is pressed later still, so the page may be closed by
  // then; the handle lets the callback find out.
  engine::Ref<UIWuXuePanel> self(this);
  panels->OpenPanel("UIAdsTipPanel", [self](engine::GameObject* panel) {
    auto* tip = panel ? panel->GetComponent<UIAdsTipPanel>() : nullptr;
    if (!tip) return;
    tip->Init(HelperMgr::GetLang2("kanshipinmianfeishengji"), kAdsName, "", HelperMgr::GetLang2("mianfeishengji"), "",
              HelperMgr::GetLang2("guankan"), nullptr, [self] {
                // The art selected when the advert ends, free of cost; nothing once the page is gone.
                if (!self.IsLive() || self->selectId <= 0) return;
                Arts().Upgrade(self->selectId, false);
                self->UpdateLvStateFlush();
                PlayUpgradeSound();
              });
  });
}

void UIWuXuePanel::UpdateLvStateFlush() {
  RefreshCard();
  // Nothing has to move when the upgraded art already holds the mark. With no marked row on this
  // tab, the mark is left alone too.
  if (!selectItem.IsLive() || !curQiyongItem.IsLive() || curQiyongItem.get() == selectItem.get()) return;
  // The module re-chooses the active art after every upgrade, so the upgraded art may now be
  // the active one.
  const int active = ActiveIdOfTab();
  // If art 101 was active and the upgrade of 102 makes 102 active, the old row drops its mark here
  // and the selected row takes it over. If 101 is still active, its mark is simply set again.
  if (!curQiyongItem->SetEquipFlag(active)) {
    selectItem->SetEquipFlag(active);
    curQiyongItem = selectItem;
  }
}

// --- WuXueBtn ---

void WuXueBtn::Start() {
  EventManager& bus = EventManager::Instance();
  bus.AddEventListener(CV_EventType::FlushCurrency, this, &WuXueBtn::RefreshWuXueUpgrade);
  bus.AddEventListener(CV_EventType::WuXueUpgrade, this, &WuXueBtn::RefreshWuXueUpgrade);
  listening_ = true;
}

void WuXueBtn::OnDestroy() {
  // Start may never have run on an object destroyed early, so removal happens only after a
  // registration. The event, object and method must be the same as those passed in Start.
  if (!listening_) return;
  EventManager& bus = EventManager::Instance();
  bus.RemoveEventListener(CV_EventType::FlushCurrency, this, &WuXueBtn::RefreshWuXueUpgrade);
  bus.RemoveEventListener(CV_EventType::WuXueUpgrade, this, &WuXueBtn::RefreshWuXueUpgrade);
  listening_ = false;
}
