/*
 * Lists what the player holds after a rebirth: two fixed starting cells, the items LingLongTa
 * kept, the contents of the purse and the current talents. Init passes a running cell index to the
 * Create methods and adds their result, 0 for an item with nothing to list, so skipped items leave
 * no gap. GetRebackItemByIndex supplies the cell for an index and clones the first one when the
 * list runs out. Leaving Init on any path clears the waiting rebirth.
 */
#include "panels/rebirth/UIRestartRewardPanel.h"

#include "config/CurrencyHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "core/UIOpenPanelMgr.h"
#include "data/LingLongTa.h"
#include "engine/assets/Instantiate.h"
#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "panels/attribute/AttributeAccess.h"
#include "panels/attribute/UIAllTalentPanel.h"

REGISTER_COMPONENT(UIRestartRewardPanel, engine::Component) {
  type.Field("yinliangItem", &UIRestartRewardPanel::yinliangItem);
  type.Field("zhenwuItem", &UIRestartRewardPanel::zhenwuItem);
  type.Field("txtTalentName", &UIRestartRewardPanel::txtTalentName);
  type.Field("txtTalentDesc", &UIRestartRewardPanel::txtTalentDesc);
  type.Field("rebackItems", &UIRestartRewardPanel::rebackItems);
  type.Method("OnTipClick", &UIRestartRewardPanel::OnTipClick);
  type.Method("Close", &UIRestartRewardPanel::Close);
}

namespace {
constexpr int kTeQuanEXP = static_cast<int>(CurrencyEnum::TeQuanEXP);

void ShowFlag(engine::GameObject* cell, bool shown) {
  if (engine::GameObject* flag = attribute_view::ChildAt(cell, "Flag")) flag->SetActive(shown);
}

// UIItem counts in 64 bits; a larger amount still shows whole in the cell's count text.
void ShowAmount(UIItem* cell, int itemId, const mpz_class& amount) {
  // An amount of 10^20 does not fit, so the cell is set up with INT64_MAX and its text is then
  // replaced. The text must come after Init to have the last word.
  const bool fits = amount.fits_slong_p();
  cell->Init(itemId, fits ? static_cast<int64_t>(amount.get_si()) : INT64_MAX);
  if (!fits && cell->txtCnt.IsLive()) cell->txtCnt->SetText(GlobalFunc::FormatNum(amount));
}
}  // namespace

mpz_class UIRestartRewardPanel::CarriedAmount(const CurrencyItem& item) {
  mpz_class amount;
  // bigCnt is decimal text of any length, and set_str returns non-zero when it cannot be parsed.
  // The 0 returned then makes CreateItme leave the currency out.
  if (amount.set_str(item.bigCnt, 10) != 0) {
    engine::Log::Warning("UIRestartRewardPanel: the amount \"" + item.bigCnt + "\" of currency " +
                         std::to_string(item.configId) + " is no whole number; it is not listed");
    return 0;
  }
  // One ZhenWuFu already has its own fixed cell. A balance of "5" is listed as 4; "1" gives 0 and
  // "0" gives -1, and CreateItme drops both.
  if (item.configId == static_cast<int>(CurrencyEnum::ZhenWuFu)) amount -= 1;
  return amount;
}

void UIRestartRewardPanel::Init() {
  // The waiting rebirth is cleared whatever the cells below meet (a damaged record, a missing
  // template cell): the welcome must not come back at every start.
  struct ClearWaiting {
    ~ClearWaiting() {
      // The destructor may run while another exception is unwinding, and one escaping from it
      // would end the program, so failures derived from std::exception are logged here.
      try {
        attribute_view::Hall().ResetRestartState();
      } catch (const std::exception& e) {
        engine::Log::Error(std::string("UIRestartRewardPanel: the waiting rebirth was not cleared: ") + e.what());
      }
    }
  } clearWaiting;

  if (yinliangItem.IsLive()) yinliangItem->Init(static_cast<int>(CurrencyEnum::YinLiang), kStartSilver);
  if (zhenwuItem.IsLive()) zhenwuItem->Init(static_cast<int>(CurrencyEnum::ZhenWuFu), 1);

  int num = 0;
  // Kept items go first and take the cells from index 0; the purse continues at the index they
  // reached.
  const auto kept = PlayerData::GetDataForId<LingLongTa>(DataEnum::LingLongTa).GetSavingItemList();
  for (const auto& item : kept)
    if (item) num += CreateLingLongItme(*item, num);
  Currency& purse = PlayerData::GetCurrency();
  // A copy: filling cells must not meet a list that changes under it.
  const Currency::ItemList records = purse.GetAllItems();
  for (const auto& item : records)
    if (item && item->configId != kTeQuanEXP) num += CreateItme(*item, num);

  const auto& talents = attribute_view::Talents().GetCurTalent();
  // A single talent has room for its description. With several, the name line covers them all and
  // the description is blanked; with none, both texts stay as the template has them.
  if (talents.size() == 1) {
    if (txtTalentName.IsLive()) txtTalentName->SetText(attribute_view::TalentLine(talents));
    if (txtTalentDesc.IsLive())
      txtTalentDesc->SetText(
          attribute_view::Lang1With("effect_desc", attribute_view::TalentTable().GetTalentDesc(talents.front())));
  } else if (talents.size() > 1) {
    if (txtTalentName.IsLive()) txtTalentName->SetText(attribute_view::TalentLine(talents));
    if (txtTalentDesc.IsLive()) txtTalentDesc->SetText("");
  }
  purse.SetBagDirty();
}

int UIRestartRewardPanel::CreateLingLongItme(const CurrencyItem& item, int num) {
  if (item.cnt <= 0) return 0;
  engine::GameObject* cell = GetRebackItemByIndex(num);
  auto* ui = cell ? cell->GetComponent<UIItem>() : nullptr;
  // Returning 0 keeps the index in place, so the next item tries the same position.
  if (!ui) return 0;
  ui->Init(&item, true);
  cell->SetActive(true);
  ShowFlag(cell, true);
  return 1;
}

int UIRestartRewardPanel::CreateItme(const CurrencyItem& item, int num) {
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  mpz_class amount;
  // The amount has two sources: other item types use the plain cnt, currencies the big-number text
  // in bigCnt.
  if (items.GetItemType(item.configId) != EBagItemType::Currency) {
    amount = item.cnt;
  } else {
    // Silver is already shown in yinliangItem with the starting amount, so it is not listed a
    // second time.
    if (item.configId == static_cast<int>(CurrencyEnum::YinLiang)) return 0;
    amount = CarriedAmount(item);
  }
  if (amount <= 0) return 0;
  FillCell(num, item.configId, amount);
  return 1;
}

void UIRestartRewardPanel::FillCell(int num, int itemId, const mpz_class& amount) {
  engine::GameObject* cell = GetRebackItemByIndex(num);
  auto* ui = cell ? cell->GetComponent<UIItem>() : nullptr;
  if (!ui) return;
  // A clone copies the first cell's flag as well, which a kept item may have switched on, so purse
  // items switch it off explicitly.
  ShowFlag(cell, false);
  ShowAmount(ui, itemId, amount);
  cell->SetActive(true);
}

engine::GameObject* UIRestartRewardPanel::GetRebackItemByIndex(int i) {
  if (i < 0) return nullptr;
  if (static_cast<size_t>(i) < rebackItems.size() && rebackItems[static_cast<size_t>(i)].IsLive())
    return rebackItems[static_cast<size_t>(i)].get();
  // The first cell is the model for all clones, so it has to be live even when a later index is
  // requested.
  if (rebackItems.empty() || !rebackItems.front().IsLive()) {
    engine::Log::Error("UIRestartRewardPanel: the template has no model cell");
    return nullptr;
  }
  engine::GameObject* model = rebackItems.front().get();
  // Clones become siblings of the model so that they share its container; a model without a parent
  // puts them under the panel itself.
  engine::GameObject* parent = model->transform()->parent() ? model->transform()->parent()->gameObject() : gameObject();
  engine::GameObject* copy = engine::Instantiate(model, parent);
  // Appended so that the index stays valid for later calls: with one cell in the list, a request
  // for index 1 stores the copy at position 1.
  if (copy) rebackItems.emplace_back(copy);
  return copy;
}

void UIRestartRewardPanel::OnTipClick() {
  // Without the backdrop: the summary stays behind the list.
  if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance())
    panels->NoBlurOpenPanelCall(UIAllTalentPanel::kPanelName, [](engine::GameObject* panel) {
      if (auto* list = panel->GetComponent<UIAllTalentPanel>()) list->Init(true);
    });
}

void UIRestartRewardPanel::Close() { engine::GameObject::Destroy(gameObject()); }
