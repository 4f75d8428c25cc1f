/*
 * Runs the bag page: a list of pooled cells, the details of the selected one and the actions on
 * it. OnTapClick rebuilds the list for the current tab, and loader_, ticked from Update, creates
 * the cells through CreateItem; the first cell is clicked at once, which selects it. A new
 * selection ends in RefreshSeletInfo, which hides the optional parts and lets the method for the
 * item's kind switch on its own. Actions change the purse or the equipment first and the cells
 * after, through RemoveCurSelect, a redraw or a full rebuild.
 */
#include "panels/bag/UIBagPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "config/AttributeHelper.h"
#include "config/BagLevelHelper.h"
#include "config/EquipXingLvHelper.h"
#include "config/ItemCombineHelper.h"
#include "config/WeaponHelper.h"
#include "config/WuXueHelper.h"
#include "core/EntityPoolMgr.h"
#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Shop.h"
#include "data/WuXue.h"
#include "data/Xianzhi.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/Animation.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ColorUtility.h"
#include "panels/bag/BagAccess.h"
#include "panels/bag/UIBagItem.h"
#include "panels/bag/UIBagSellPanel.h"
#include "panels/bag/UIBagUpgradePanel.h"
#include "ui/ItemIcon.h"
#include "ui/UIResumeButton.h"
#include "ui/UITalentAddin.h"
#include "ui/CheckRedAddin.h"

REGISTER_COMPONENT(UIBagPanel, engine::Component) {
  type.Field("imgQuality", &UIBagPanel::imgQuality);
  type.Field("imgIcon", &UIBagPanel::imgIcon);
  type.Field("talentObj", &UIBagPanel::talentObj);
  type.Field("gongjiliAtkBg", &UIBagPanel::gongjiliAtkBg);
  type.Field("txtDesc1", &UIBagPanel::txtDesc1);
  type.Field("txtDesc2", &UIBagPanel::txtDesc2);
  type.Field("txtNeed", &UIBagPanel::txtNeed);
  type.Field("tapGroup", &UIBagPanel::tapGroup);
  type.Field("bagItemView", &UIBagPanel::bagItemView);
  type.Field("bagItemPref", &UIBagPanel::bagItemPref);
  type.Field("emptyFlag", &UIBagPanel::emptyFlag);
  type.Field("lineObj", &UIBagPanel::lineObj);
  type.Field("txtCapacity", &UIBagPanel::txtCapacity);
  type.Field("btnUpgrade", &UIBagPanel::btnUpgrade);
  type.Field("bagMaxFlag", &UIBagPanel::bagMaxFlag);
  type.Field("combineTip", &UIBagPanel::combineTip);
  type.Field("equipXing", &UIBagPanel::equipXing);
  type.Field("iconEffectRoot", &UIBagPanel::iconEffectRoot);
  type.Field("btnSell", &UIBagPanel::btnSell);
  type.Field("btnStronger", &UIBagPanel::btnStronger);
  type.Field("btnDuiHuan", &UIBagPanel::btnDuiHuan);
  type.Field("btnWear", &UIBagPanel::btnWear);
  type.Field("btnCombine", &UIBagPanel::btnCombine);
  type.Field("btnStudy", &UIBagPanel::btnStudy);
  type.Field("btnUse", &UIBagPanel::btnUse);
  type.Method("OnTapClick", &UIBagPanel::OnTapClick);
  type.Method("OnSellClick", &UIBagPanel::OnSellClick);
  type.Method("OnStrongerClick", &UIBagPanel::OnStrongerClick);
  type.Method("OnWearOrUnWearClick", &UIBagPanel::OnWearOrUnWearClick);
  type.Method("OnCombineClick", &UIBagPanel::OnCombineClick);
  type.Method("OnLearnClick", &UIBagPanel::OnLearnClick);
  type.Method("OnDuiHuanClick", &UIBagPanel::OnDuiHuanClick);
  type.Method("OnUseClick", &UIBagPanel::OnUseClick);
  type.Method("OnUpgradeClick", &UIBagPanel::OnUpgradeClick);
}

namespace {
const WuXueHelper& Arts() { return HelperMgr::Get<WuXueHelper>(); }
const ItemCombineHelper& Recipes() { return HelperMgr::Get<ItemCombineHelper>(); }
ZhenWuDian& Artifacts() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
WuXue& Learnt() { return PlayerData::GetDataForId<WuXue>(DataEnum::WuXue); }

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
  if (g.IsLive()) g->SetActive(on);
}
template <typename C>
void ShowOf(const engine::Ref<C>& c, bool on) {
  if (c.IsLive()) c->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
  if (t.IsLive()) t->SetText(text);
}
// Gives null for a null component and for one without a parent, so callers test just the result.
engine::GameObject* ParentOf(engine::Component* c) {
  engine::Transform* p = c ? c->transform()->parent() : nullptr;
  return p ? p->gameObject() : nullptr;
}
void Place(engine::Component* c, engine::Vec2 pos) {
  if (c) c->rectTransform()->anchoredPosition = pos;
}
std::string Lang1With(const std::string& key, std::initializer_list<std::string> values) {
  std::string text = HelperMgr::GetLang1(key);
  int i = 0;
  for (const std::string& v : values) GlobalFunc::FillBuilder(text, i++, v);
  return text;
}
int64_t Total(EAttribute attribute) { return GlobalFunc::GetAttributeValue(static_cast<int>(attribute)); }
// A child of `root` whose object carries a component of type C, searched depth first.
template <typename C>
C* FindIn(const engine::Ref<engine::GameObject>& root) {
  return root.IsLive() ? root->GetComponentInChildren<C>(true) : nullptr;
}
}  // namespace

void UIBagPanel::Update() { loader_.Tick(); }

// ---- the list

void UIBagPanel::OnTapClick() {
  // The loader is cleared before anything else, so no cell of the old tab is created into the new
  // list. The handles go too, because the cells they point to are about to return to the pool and
  // may be reused for other records.
  loader_.Clear();
  curType = tapGroup.IsLive() ? tapGroup->Index() : 0;
  wearWeaponItem = {};
  wearHuJiaItem = {};
  curSelect = {};
  itemNum = 0;
  ItemList.clear();
  const Currency::ItemList* source = nullptr;
  // Tab 0 is the whole bag; any other tab index is used directly as an EBagItemType, so tab order
  // and enum values must agree. The result may be null, which counts as an empty list.
  if (curType == 0) source = &bag::Purse().GetAllItems();
  else source = bag::Purse().GetItemsWithType(static_cast<EBagItemType>(curType));
  // Walked from the back, so the last record of the purse comes first. Empty entries and
  // currencies are left out, so itemNum can be lower than the size of the source.
  if (source)
    for (auto it = source->rbegin(); it != source->rend(); ++it)
      if (*it && bag::Items().GetItemType((*it)->configId) != EBagItemType::Currency) ItemList.push_back(*it);
  // With no cell to come, nothing else would clear the details of the previous tab, so it is done
  // here.
  if (ItemList.empty()) Select(nullptr);
  itemNum = static_cast<int>(ItemList.size());
  ClearItems();
  RefreshOther();
  if (itemNum > 0) {
    engine::Ref<UIBagPanel> self(this);
    loader_.Start(itemNum, [self](int index) {
      if (self.IsLive()) self->CreateItem(index);
    }, true);
  }
}

void UIBagPanel::ClearItems() {
  for (auto& cell : bagItems) {
    if (!cell.IsLive()) continue;
    cell->SetChooseState(false);
    if (EntityPoolMgr::Instance) EntityPoolMgr::Instance->Push(kCellPool, cell->gameObject());
  }
  bagItems.clear();
}

void UIBagPanel::CreateItem(int index) {
  // The index is a place in ItemList, whose shared pointers keep each record alive until its cell
  // is made, even if the purse drops it meanwhile.
  if (index < 0 || index >= static_cast<int>(ItemList.size())) return;
  const std::shared_ptr<CurrencyItem>& record = ItemList[index];
  engine::Transform* content = bagItemView.IsLive() && bagItemView->content.IsLive() ? bagItemView->content->transform() : transform();
  engine::GameObject* g = EntityPoolMgr::Instance ? EntityPoolMgr::Instance->Get(kCellPool, content) : nullptr;
  if (!g) {
    if (!bagItemPref) return;
    g = engine::Instantiate(*bagItemPref, content->gameObject());
  }
  // A parked cell comes back at the end of the list.
  g->transform()->SetAsLastSibling();
  auto* cell = g->GetComponent<UIBagItem>();
  if (!cell) return;
  cell->SetOwner(this);
  cell->Init(record);
  g->SetName("bagItem" + std::to_string(record->configId));
  bagItems.emplace_back(cell);
  // Done after the cell is in bagItems, so that RemoveCurSelect can find the selected cell. A
  // click also clears the new mark of the record, so opening a tab counts as having seen its first
  // piece.
  if (index == 0) cell->OnClick();
  g->SetActive(true);
}

void UIBagPanel::RefreshOther() {
  Show(emptyFlag, itemNum <= 0);
  Show(lineObj, itemNum > 0);
  if (txtDesc2.IsLive()) {
    if (engine::GameObject* box = ParentOf(txtDesc2.get())) box->SetActive(itemNum > 0);
  }
  SetText(txtCapacity, std::to_string(bag::Purse().GetAllBagItemNum()) + "/" + std::to_string(bag::BagData().GetBagCapacity()));
  const bool top = HelperMgr::Get<BagLevelHelper>().CheckMaxLevel(bag::BagData().GetBagLv());
  Show(btnUpgrade, !top);
  Show(bagMaxFlag, top);
}

// ---- selection

void UIBagPanel::Select(UIBagItem* bagItem) {
  // Null means nothing is left to show. A cell that is already selected changes nothing; otherwise
  // the old cell is dimmed before the handle moves on, since afterwards it can no longer be
  // reached.
  if (!bagItem) {
    curSelect = {};
    RefreshSeletInfo();
    return;
  }
  if (curSelect.get() == bagItem) return;
  if (curSelect.IsLive()) curSelect->SetChooseState(false);
  if (imgIcon.IsLive()) imgIcon->ZeroSize();
  curSelect = engine::Ref<UIBagItem>(bagItem);
  RefreshSeletInfo();
  bagItem->SetChooseState(true);
}

void UIBagPanel::SetCurSelect(UIBagItem* item) {
  // Unlike Select, this leaves the background colours of both cells alone.
  curSelect = engine::Ref<UIBagItem>(item);
  RefreshSeletInfo();
}

void UIBagPanel::RefreshSelect() {
  if (curSelect.IsLive()) RefreshSeletInfo();
}

void UIBagPanel::SetWearWeapon(UIBagItem* item) {
  // The old cell is refreshed because only its own Refresh takes its worn mark off once another
  // piece is worn. The handle is emptied first, so a call back into this method from that Refresh
  // finds no earlier cell, and the new cell is stored last so that it wins in any case.
  UIBagItem* before = wearWeaponItem.get();
  wearWeaponItem = {};
  if (before && before != item) before->Refresh();
  wearWeaponItem = engine::Ref<UIBagItem>(item);
}

void UIBagPanel::SetWearHuJia(UIBagItem* item) {
  UIBagItem* before = wearHuJiaItem.get();
  wearHuJiaItem = {};
  if (before && before != item) before->Refresh();
  wearHuJiaItem = engine::Ref<UIBagItem>(item);
}

bool UIBagPanel::IsSellBtnShow() const {
  // Selling needs a sellable item and one of two signs of progress: a passed ladder level, or a
  // MissionFinishId value above 2.
  if (!curSelect.IsLive() || !bag::Items().IsCanSell(curSelect->ConfigId)) return false;
  return Artifacts().GetPassLvCnt() > 0 ||
         PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi).GetXianzhiValue(XianZhiEnum::MissionFinishId) > 2;
}

// ---- details

void UIBagPanel::BaseLayout() {
  // The layout for anything but equipment. It has to undo each value that EquipLayout sets,
  // because both move the same objects.
  if (talentObj.IsLive())
    if (engine::GameObject* block = ParentOf(talentObj.get())) {
      block->transform()->SetLocalScale({1, 1, 1});
      block->rectTransform()->anchoredPosition = {0, 166};
    }
  Place(txtDesc1.get(), {0, -160});
  Place(txtNeed.get(), {0, -230});
}

void UIBagPanel::EquipLayout() {
  if (talentObj.IsLive())
    if (engine::GameObject* block = ParentOf(talentObj.get())) {
      block->transform()->SetLocalScale({0.7f, 0.7f, 1});
      block->rectTransform()->anchoredPosition = {0, 239};
    }
  Place(txtDesc1.get(), {0, 50});
  Place(txtNeed.get(), {0, -20});
}

void UIBagPanel::StopIconPulse() {
  engine::GameObject* holder = imgIcon.IsLive() ? ParentOf(imgIcon.get()) : nullptr;
  if (!holder) return;
  if (auto* anim = holder->GetComponent<engine::Animation>()) {
    anim->Stop();
    // A pulse stopped half way would leave the icon grown.
    holder->transform()->SetLocalScale({1, 1, 1});
  }
}

void UIBagPanel::ResetUI() {
  wearWeaponItem = {};
  wearHuJiaItem = {};
  curSelect = {};
  for (auto* b : {&btnSell, &btnStronger, &btnDuiHuan, &btnWear, &btnCombine, &btnStudy, &btnUse}) Show(*b, false);
  SetText(txtDesc1, "");
  SetText(txtDesc2, "");
  SetText(txtNeed, "");
  if (txtDesc2.IsLive())
    if (engine::GameObject* box = ParentOf(txtDesc2.get())) box->SetActive(false);
  if (imgIcon.IsLive()) imgIcon->ZeroSize();
  Show(emptyFlag, true);
  Show(lineObj, false);
  ShowOf(talentObj, false);
  ShowOf(equipXing, false);
  if (imgQuality.IsLive()) imgQuality->SetColor(GlobalFunc::GetColorObj(EQuality::White));
  BaseLayout();
}

void UIBagPanel::RefreshSeletInfo() {
  if (!curSelect.IsLive()) {
    ResetUI();
    return;
  }
  const int id = curSelect->ConfigId;
  const int index = curSelect->Index;
  // CommonDetails hides the buttons and optional texts first, so the methods below only have to
  // switch on what they need and nothing of the previous piece stays.
  CommonDetails(id);
  // The all tab has no type of its own, so the item table is asked; on the other tabs the tab
  // gives it.
  const EBagItemType type = curType == 0 ? bag::Items().GetItemType(id) : static_cast<EBagItemType>(curType);
  Show(gongjiliAtkBg, false);
  // Back to the plain layout each time, since only the equipment branch applies EquipLayout, which
  // would otherwise stay for a material chosen next.
  BaseLayout();
  switch (type) {
    case EBagItemType::Equipment: EquipmentDetails(id, index); break;
    case EBagItemType::Material: MaterialDetails(id); break;
    case EBagItemType::DianJi: ManualDetails(id, index); break;
    case EBagItemType::QiWu: TrinketDetails(id); break;
    default: break;
  }
}

void UIBagPanel::CommonDetails(int id) {
  if (imgIcon.IsLive()) imgIcon->Refresh(id, -1);
  if (imgQuality.IsLive()) imgQuality->SetColor(GlobalFunc::GetColorObj(bag::Items().GetItemQuality(id)));
  SetText(txtDesc2, bag::Items().GetDesc2(id));
  if (txtDesc2.IsLive())
    if (engine::GameObject* box = ParentOf(txtDesc2.get())) box->SetActive(true);
  ShowOf(talentObj, false);
  ShowOf(txtNeed, false);
  Show(btnSell, IsSellBtnShow());
  for (auto* b : {&btnWear, &btnStudy, &btnUse, &btnDuiHuan, &btnCombine, &btnStronger, &emptyFlag, &iconEffectRoot})
    Show(*b, false);
  ShowOf(combineTip, false);
  ShowOf(equipXing, false);
  StopIconPulse();
}

std::string UIBagPanel::NeedLine(int attribute, int need) const {
  // A total equal to the need gets the colour for met, matching OnWearOrUnWearClick and
  // OnLearnClick, which refuse only a lower total. The text takes the name in slot 0, the colour
  // in slot 1 and the number in slot 2.
  const std::string colour = Total(static_cast<EAttribute>(attribute)) < need ? GlobalFunc::GetDeficientColor()
                                                                              : GlobalFunc::GetAdditiveColor();
  return Lang1With("bag_need_attr_desc", {HelperMgr::Get<AttributeHelper>().GetName(static_cast<EAttribute>(attribute)),
                                          colour, std::to_string(need)});
}

int UIBagPanel::ShownStars(int stars) {
  // Stars are shown in rounds of five: 3 stays 3, 5 stays 5, 6 becomes 1 and 10 becomes 5. The
  // round itself is told by StarTier through the colour.
  if (stars < 6) return stars;
  const int n = stars % 5;
  return n == 0 ? 5 : n;
}

// The round, rounded up: 1 to 5 give 1, 6 to 10 give 2, and 0 or less gives 0. EquipmentDetails
// turns it into an EQuality for the bar's colour.
int UIBagPanel::StarTier(int stars) { return stars <= 0 ? 0 : (stars + 4) / 5; }

std::string UIBagPanel::StrongerChanceText(int64_t shouYi, int stars) {
  const double s = stars;
  const double S = static_cast<double>(shouYi);
  // A percentage with one decimal. With 0 stars and shouYi 0 it is 10 / 20, shown as 50.0; with 2
  // stars and shouYi 10 it is 20 / 32, shown as 62.5. More stars lower it, more shouYi raises it.
  return fmt::format("{:.1f}", (S + 10) / (s * s * 0.5 + S + 20) * 100);
}

void UIBagPanel::EquipmentDetails(int id, int index) {
  Show(gongjiliAtkBg, true);
  EquipLayout();
  const int e = bag::Items().GetReferEquipId(id);
  const int need = bag::Equips().GetNeedAttributeValue(e);
  ShowOf(txtNeed, need > 0);
  if (need > 0) SetText(txtNeed, NeedLine(static_cast<int>(bag::Equips().GetNeedAttribute(e)), need));

  const EAttribute provided = bag::Equips().GetProvideAttribute(e);
  bool worn = false;
  int64_t bonus = 0;
  const EEquipType kind = bag::Equips().GetEquipType(e);
  switch (kind) {
    case EEquipType::HuJia:
      worn = index == bag::Worn().GetEquipHuJiaIndex();
      bonus = bag::Worn().GetHuJiaStrongAttr(index, provided);
      break;
    case EEquipType::Weapon:
      worn = index == bag::Worn().GetEquipWeaponIndex();
      bonus = bag::Worn().GetWeaponStrongAttr(index, provided);
      break;
    default:
      break;
  }
  // The shown value is the table's base plus the strengthening of this very piece: a base of 40
  // with a bonus of 6 shows 46. Kinds other than the two above keep a bonus of 0.
  std::string desc = bag::Items().GetDesc1(id);
  GlobalFunc::FillBuilder(desc, 0, std::to_string(bag::Equips().GetProvideAttributeValue(e) + bonus));
  SetText(txtDesc1, desc);

  if (btnWear.IsLive()) {
    if (btnWear->childCount() > 0)
      if (auto* label = btnWear->GetChild(0)->GetComponentInChildren<engine::Text>(true))
        label->SetText(HelperMgr::GetLang1(worn ? "unwear" : "wear"));
    btnWear->SetActive(kind != EEquipType::QiWuAndQiJu);
  }

  const int stars = bag::Worn().GetStrongerXing(index);
  const EQuality quality = bag::Items().GetItemQuality(id);
  // This decides both the button and the txtMaxXing mark, so a piece at its star limit shows the
  // mark in place of the button, and the cost and chance below are skipped.
  const bool top = HelperMgr::Get<EquipXingLvHelper>().CheckMax(quality, stars);
  Show(btnStronger, !top);
  if (equipXing.IsLive())
    if (engine::Transform* maxMark = equipXing->transform()->Find("txtMaxXing")) maxMark->gameObject()->SetActive(top);
  if (stars > 0 && equipXing.IsLive()) {
    engine::RectTransform* bar = equipXing->rectTransform();
    // Each shown star is 32 units of width: 7 stars show as 2, so the bar is 64 wide. The height
    // is kept.
    bar->sizeDelta = {32.0f * static_cast<float>(ShownStars(stars)), bar->sizeDelta.y};
    engine::Color c;
    if (engine::ColorUtility::TryParseHtmlString(GlobalFunc::GetColor(static_cast<EQuality>(StarTier(stars)), false), c))
      equipXing->SetColor(c);
  }
  if (!top && btnStronger.IsLive()) {
    if (auto* cost = btnStronger->GetComponentInChildren<UIResumeButton>(true))
      cost->InitResume(mpz_class(HelperMgr::Get<EquipXingLvHelper>().GetResume(quality)),
                       bag::Purse().GetValue(CurrencyEnum::YinLiang));
    if (engine::Transform* t = btnStronger->transform()->Find("txtSuccess"))
      if (auto* text = t->gameObject()->GetComponent<engine::Text>())
        text->SetText(Lang1With("success_ratio_show", {StrongerChanceText(Total(EAttribute::ShouYi), stars)}));
  }
  ShowOf(equipXing, stars > 0);

  const bool red = quality == EQuality::Red;
  // Only a red piece gets the pulse and the effect. CommonDetails has stopped the pulse of the
  // piece shown before, so other qualities need no step here.
  if (red) {
    if (auto* g = FindIn<engine::SkeletonGraphic>(iconEffectRoot)) g->SetColor(GlobalFunc::GetEquipEffectColor(id));
    if (engine::GameObject* holder = imgIcon.IsLive() ? ParentOf(imgIcon.get()) : nullptr)
      if (auto* anim = holder->GetComponent<engine::Animation>()) anim->Play();
  }
  Show(iconEffectRoot, red);
}

bool UIBagPanel::CombineShown(int id) const {
  // An item that is no recipe material gets no button. One that counts as an artifact unlock
  // material also needs an owned artifact with the AppointCombineMaterial effect.
  if (!Recipes().CheckIsMaterial(id)) return false;
  return !Recipes().CheckIsShenQiUnlockMat(id) || Artifacts().ContainEffectTypeShenQi(EShenQiEffectType::AppointCombineMaterial);
}

void UIBagPanel::MaterialDetails(int id) {
  SetText(txtDesc1, bag::Items().GetDesc1(id));
  const bool combine = CombineShown(id);
  Show(btnCombine, combine);
  if (combine) {
    // The effect ratio is a fraction, shown as a whole percentage: 0.35 becomes 35.
    const double ratio = Artifacts().GetShenQiEffectValueRatio(EShenQiEffectType::AppointCombineMaterial);
    SetText(combineTip, Lang1With("combine_ratio", {fmt::format("{:.0f}", ratio * 100)}));
    ShowOf(combineTip, true);
  }
}

void UIBagPanel::ManualDetails(int id, int index) {
  const bool combine = CombineShown(id);
  Show(btnCombine, combine);
  if (combine && btnCombine.IsLive()) {
    if (engine::Transform* dot = btnCombine->transform()->Find("RedPoint")) dot->gameObject()->SetActive(true);
    if (auto* badge = btnCombine->GetComponentInChildren<CheckRedAddin>(true)) {
      // The badge is keyed by record index, so each piece has its own: index 12 gives
      // itemCombine_12. The key is set before ResetInit runs.
      badge->SetTypeStr("itemCombine_" + std::to_string(index));
      badge->ResetInit();
    }
  }
  // The hint on the three materials does not depend on the combine button: a recipe whose button
  // is hidden still lists them. Each held material fills its slot with the additive colour, a
  // missing one with #000000.
  if (Recipes().CheckIsMaterial(id)) {
    const ItemCombineConfig recipe = Recipes().GetConfig(id);
    std::string tip = HelperMgr::GetLang2("xuyaojiqi");
    int i = 0;
    for (int mat : {recipe.mat1, recipe.mat2, recipe.mat3})
      GlobalFunc::FillBuilder(tip, i++, bag::Purse().GetValue(mat) <= 0 ? "#000000" : GlobalFunc::GetAdditiveColor());
    SetText(combineTip, tip);
    ShowOf(combineTip, true);
  }
  const int art = bag::Items().GetReferWuXue(id);
  Show(btnStudy, bag::Items().isCanLearn(id));
  ShowOf(talentObj, art > 0);
  if (art > 0) {
    if (talentObj.IsLive()) talentObj->SetItemId(id);
    const int need = Arts().GetStudyNeedAttributeValue(art);
    SetText(txtNeed, NeedLine(static_cast<int>(Arts().GetStudyNeedAttribute(art)), need));
    ShowOf(txtNeed, need > 0);
  }
  const int price = bag::Items().GetDuiHuanPrice(id);
  Show(btnDuiHuan, price > 0);
  if (price > 0 && btnDuiHuan.IsLive())
    if (auto* cost = btnDuiHuan->GetComponentInChildren<UIResumeButton>(true))
      cost->InitResume(mpz_class(price), mpz_class(price));  // shown against itself: always affordable
  SetText(txtDesc1, bag::Items().GetDesc1(id));
}

void UIBagPanel::TrinketDetails(int id) {
  Show(btnUse, bag::Items().isCanUse(id) == EItemUseType::UseManully);
  SetText(txtDesc1, bag::Items().GetDesc1(id));
}

// ---- actions

void UIBagPanel::RemoveCurSelect() {
  // Takes the selected cell out of the list but does not touch the purse. Callers remove the
  // record first, so that RefreshOther shows the new count.
  UIBagItem* cell = curSelect.get();
  if (!cell) return;
  if (EntityPoolMgr::Instance) EntityPoolMgr::Instance->Push(kCellPool, cell->gameObject());
  auto at = std::find_if(bagItems.begin(), bagItems.end(), [cell](const engine::Ref<UIBagItem>& r) { return r.get() == cell; });
  const size_t a = static_cast<size_t>(at - bagItems.begin());
  if (at != bagItems.end()) bagItems.erase(at);
  const size_t n = bagItems.size();
  RefreshOther();
  curSelect = {};
  if (n > 0) {
    // The cell that moved into the gap is selected next. Counting from 0, removing place 2 of 5
    // picks the new place 2; removing the last, place 4, leaves 4 cells and wraps to place 0.
    Select(bagItems[a >= n ? 0 : a].get());
  } else {
    RefreshSeletInfo();
    // itemNum still holds the count from the last rebuild, so it is set to 0 by hand for
    // RefreshOther to show the empty state.
    itemNum = 0;
    RefreshOther();
  }
}

void UIBagPanel::OnSellClick() {
  if (!curSelect.IsLive() || !UIOpenPanelMgr::Instance()) return;
  const int price = bag::Items().GetSellPrice(curSelect->ConfigId);
  // The page can go away while the dialog is open, so the callback holds a weak handle.
  // OnSellConfirm then reads id, index and price afresh from the selection.
  engine::Ref<UIBagPanel> self(this);
  UIOpenPanelMgr::Instance()->OpenPanel(kSellPanel, [self, price](engine::GameObject* g) {
    auto* dialog = g ? g->GetComponent<UIBagSellPanel>() : nullptr;
    if (!dialog) return;
    dialog->Init(price, [self] {
      if (self.IsLive()) self->OnSellConfirm();
    });
  });
}

void UIBagPanel::OnSellConfirm() {
  if (!curSelect.IsLive()) return;
  const int id = curSelect->ConfigId;
  const int index = curSelect->Index;
  const int price = bag::Items().GetSellPrice(id);
  // A worn piece is taken off before its record goes, so the equipment module does not keep the
  // index of a piece that is gone.
  if (index == bag::Worn().GetEquipHuJiaIndex()) {
    bag::Worn().EmptyHuJia();
    wearHuJiaItem = {};
  } else if (index == bag::Worn().GetEquipWeaponIndex()) {
    bag::Worn().EmptyWeapon();
    wearWeaponItem = {};
  }
  bag::Purse().AddValue(CurrencyEnum::YinLiang, mpz_class(price), true);
  bag::Purse().SubValueWithIndex(index);
  PlayerData::GetDataForId<Shop>(DataEnum::Shop).AddShopItemWithItemId(id);
  GlobalFunc::MorePiaoZi(Lang1With("yin_liang_add_pz", {std::to_string(price)}) + GlobalFunc::CorvaneShowImgTag + "1");
  RemoveCurSelect();
}

void UIBagPanel::OnStrongerClick() {
  if (!curSelect.IsLive()) return;
  // The details are redrawn only on success, since stars, bonus, cost and chance are all read
  // again there.
  if (bag::Worn().ExecuteStronger(curSelect->Index)) RefreshSeletInfo();
}

void UIBagPanel::OnWearOrUnWearClick() {
  if (!curSelect.IsLive()) return;
  const int index = curSelect->Index;
  // A tap on the worn piece takes it off without any check. Putting one on passes up to two: for a
  // weapon, an art of its type has to be learnt, and for each kind the attribute total has to
  // reach the need.
  const int e = bag::Items().GetReferEquipId(curSelect->ConfigId);
  const EEquipType kind = bag::Equips().GetEquipType(e);
  // Taken off, the cell's worn mark goes with the details (the player looks at both).
  if (kind == EEquipType::HuJia && index == bag::Worn().GetEquipHuJiaIndex()) {
    bag::Worn().EmptyHuJia();
    wearHuJiaItem = {};
    RefreshSeletInfo();
    if (curSelect.IsLive()) curSelect->Refresh();
    return;
  }
  if (kind == EEquipType::Weapon) {
    if (index == bag::Worn().GetEquipWeaponIndex()) {
      bag::Worn().EmptyWeapon();
      wearWeaponItem = {};
      RefreshSeletInfo();
      if (curSelect.IsLive()) curSelect->Refresh();
      return;
    }
    const int w = static_cast<int>(HelperMgr::Get<WeaponHelper>().GetWeaponTypeWithEquipId(e));
    if (w < 1 || w > 3 || !Learnt().IsHaveWuXueType(static_cast<EWuXueType>(w))) {
      GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("bag_wear_not_wuxue_tip"));
      return;
    }
  }
  if (Total(bag::Equips().GetNeedAttribute(e)) < bag::Equips().GetNeedAttributeValue(e)) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("bag_wear_attr_not_enought_tip"));
    return;
  }
  if (kind == EEquipType::HuJia) bag::Worn().EquipHuJia(index);
  else bag::Worn().EquipWeapon(index);
  RefreshSeletInfo();
  // This Refresh finds the cell worn and reports it to the page through SetWearHuJia or
  // SetWearWeapon, and that in turn clears the mark of the piece worn before.
  if (curSelect.IsLive()) curSelect->Refresh();
}

void UIBagPanel::OnCombineClick() {
  if (!curSelect.IsLive()) return;
  const int id = curSelect->ConfigId;
  // The materials are tested up front, since ResumeCombineMaterial further down is called whether
  // the roll succeeds or fails.
  if (!Recipes().CheckMaterialEnough(id)) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("bag_combine_not_enough"));
    return;
  }
  const int result = Recipes().GetCombineItem(id);
  bool success = true;
  if (Recipes().CheckIsShenQiUnlockMat(id)) {
    const int chance = GlobalFunc::IntMultiFloat(
        100, Artifacts().GetShenQiEffectValueRatio(EShenQiEffectType::AppointCombineMaterial));
    // 0 to 100 inclusive: the shared integer range leaves out its upper end.
    success = engine::Random::Range(0, 101) <= chance;
  }
  if (success) bag::Purse().AddValue(result, 1, true);
  GlobalFunc::MorePiaoZi(HelperMgr::GetLang1(success ? "bag_combine_success_tip" : "combine_fail"));
  Recipes().ResumeCombineMaterial(id);
  EventManager::Instance().EventTrigger(CV_EventType::FlushRed);
  // Rebuilt in full instead of using RemoveCurSelect: the materials may be several pieces, and a
  // success adds a new one.
  OnTapClick();
}

void UIBagPanel::OnLearnClick() {
  if (!curSelect.IsLive()) return;
  const int art = bag::Items().GetReferWuXue(curSelect->ConfigId);
  // Both refusals return before the purse is touched, so a refused manual stays in the bag.
  if (Learnt().IsHaveWuXue(art)) {
    GlobalFunc::MorePiaoZi(HelperMgr::GetLang1("bag_learn_repeat_tip"));
    return;
  }
  const EAttribute needed = Arts().GetStudyNeedAttribute(art);
  if (Total(needed) < Arts().GetStudyNeedAttributeValue(art)) {
    GlobalFunc::MorePiaoZi(Lang1With("bag_learn_attr_not_enough_tip", {HelperMgr::Get<AttributeHelper>().GetName(needed)}));
    return;
  }
  // Exactly the selected piece goes: taking "one piece of the id" would take the newest one
  // and leave the list showing a piece that no longer exists.
  bag::Purse().SubValueWithIndex(curSelect->Index);
  GlobalFunc::MorePiaoZi(Lang1With("bag_learn_success_tip", {Arts().GetColorName(art, true)}));
  Learnt().AddWuXue(art, true, true);
  RemoveCurSelect();
}

void UIBagPanel::OnDuiHuanClick() {
  if (!curSelect.IsLive()) return;
  const int price = bag::Items().GetDuiHuanPrice(curSelect->ConfigId);
  bag::Purse().AddValue(CurrencyEnum::YinLiang, mpz_class(price), true);
  // The selected piece itself, as for learning.
  bag::Purse().SubValueWithIndex(curSelect->Index);
  GlobalFunc::MorePiaoZi(Lang1With("yin_liang_add_pz", {GlobalFunc::FormatNum(static_cast<int64_t>(price))}) +
                         GlobalFunc::CorvaneShowImgTag + "1");
  RemoveCurSelect();
}

void UIBagPanel::OnUseClick() {
  if (!curSelect.IsLive()) return;
  // The id is copied and the reward looked up before RemoveCurSelect moves the selection to
  // another cell.
  const int id = curSelect->ConfigId;
  const int reward = bag::Items().GetUseRewardItem(id);
  const int count = bag::Items().GetUseRewardItemCnt(id);
  bag::Purse().AddValue(reward, count, true);
  bag::Purse().SubValueWithIndex(curSelect->Index);
  GlobalFunc::ShowGetItemPz(reward, 1);
  RemoveCurSelect();
}

void UIBagPanel::OnUpgradeClick() {
  if (!UIOpenPanelMgr::Instance()) return;
  engine::Ref<UIBagPanel> self(this);
  UIOpenPanelMgr::Instance()->OpenPanel(kUpgradePanel, [self](engine::GameObject* g) {
    auto* dialog = g ? g->GetComponent<UIBagUpgradePanel>() : nullptr;
    if (!dialog) return;
    dialog->Init([self] {
      if (self.IsLive()) self->OnBagUpgraded();
    });
  });
}

void UIBagPanel::OnBagUpgraded() {
  // The live tab is preferred, with curType as the fallback when the tab group is gone.
  const int tab = tapGroup.IsLive() ? tapGroup->Index() : curType;
  // Consumed materials may have left the all and materials lists.
  if (tab == 0 || tab == 2) OnTapClick();
  else RefreshOther();
}
