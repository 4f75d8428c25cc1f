// Pre-ordering: the search input, the list of found or marked goods and its rows, and the
// success panel's cells.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShopWorld.h"
#include "config/HelperMgr.h"
#include "config/ShopItemPoolHelper.h"
#include "core/UIOpenPanelMgr.h"
#include "engine/time/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "panels/shop/UIShopYuGouDetailPanel.h"
#include "panels/shop/UIShopYuGouPanel.h"
#include "panels/shop/UIShopYuGouSuccessPanel.h"
#include "ui/UIItem.h"

namespace shop_test {
namespace {

using Ids = std::vector<int>;
// The tests look the list up by this name after both ways of opening it, by a search and by the
// button for marked goods.
constexpr const char* kList = "UIShopYuGouDetailPanel";

class PreOrder : public ShopWorld {
 protected:
  // Enters the shop only when the panel root is not there yet, so a test can call it in any state.
  // The result can be null, so tests assert on it before use.
  UIShopYuGouPanel* OpenInput() {
    if (!engine::GameObject::Find(kPanels)) Enter();
    UIOpenPanelMgr::Instance()->OpenPanel(UIShopYuGouPanel::kPanelName, nullptr);
    Settle();
    return PanelComponent<UIShopYuGouPanel>(UIShopYuGouPanel::kPanelName);
  }
  UIShopYuGouDetailPanel* List() { return PanelComponent<UIShopYuGouDetailPanel>(kList); }
  // Rows come in the order of the content's children, and children without the row component are
  // skipped. A list that is not open also gives an empty result, so a test that expects no rows
  // has to check List() by itself.
  std::vector<UIShopYuGouItem*> ListRows() {
    std::vector<UIShopYuGouItem*> out;
    UIShopYuGouDetailPanel* list = List();
    if (!list) return out;
    engine::GameObject* content = list->itemView->content->gameObject();
    for (int i = 0; i < content->childCount(); ++i)
      if (auto* row = content->GetChild(i)->GetComponent<UIShopYuGouItem>()) out.push_back(row);
    return out;
  }
  Ids RowItems() {
    Ids out;
    for (auto* r : ListRows()) out.push_back(r->itemId);
    return out;
  }
  // Runs the whole search and lets time pass, so the rows are already built on return. A test that
  // watches the rows appear one by one has to set the text, click and step by itself.
  void Search(UIShopYuGouPanel* input, const std::string& text) {
    input->inputField->SetText(text);
    input->OnSearchClick();
    Settle();
  }
};

TEST_F(PreOrder, EmptyInputAndNoMatchAreToastedAndOpenNothing) {
  struct Case {
    const char* input;
    const char* toast;
  };
  // The first three inputs are blank in different ways, the third with a full-width space, and end
  // in the same toast. The last one survives the trimming and fails only at the matching.
  const Case cases[] = {{"", "请输入要搜索的物品名称"}, {"   ", "请输入要搜索的物品名称"},
                        {"\xE3\x80\x80 ", "请输入要搜索的物品名称"}, {"龙", "没有找到相关物品"}};
  UIShopYuGouPanel* input = OpenInput();
  ASSERT_NE(input, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // Cleared for each case, so the comparison with a one-element vector proves exactly one toast
    // per search.
    toasts.clear();
    Search(input, c.input);
    EXPECT_EQ(toasts, (std::vector<std::string>{c.toast}));
    EXPECT_EQ(List(), nullptr);
  }
  EXPECT_EQ(input->inputField->characterLimit, 20) << "the template bounds the search";
}

TEST_F(PreOrder, ASearchListsTheSearchablePoolsItemsOneRowPerHundredthOfAScaledSecondTheFirstAfterOne) {
  UIShopYuGouPanel* input = OpenInput();
  ASSERT_NE(input, nullptr);
  // The spaces around the word must be trimmed away before matching, or nothing would be found.
  input->inputField->SetText(" 剑 ");
  input->OnSearchClick();
  // Frames of zero length let the panel open without using up any of the row delay, so the steps
  // below start counting from 0. The limit of 60 ends the wait if the list never opens.
  for (int i = 0; i < 60 && !List(); ++i) h.Step(0);
  UIShopYuGouDetailPanel* list = List();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->txtTitle->text(), "搜索结果");
  // The swords and the manuals of the searchable levels, each item once.
  Ids found = list->poolItems;
  // Sorting a copy keeps this check free of the pool's order; the rows are compared with the
  // unsorted list further down.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Ids{30010, 30011, 40002}));
  EXPECT_NE(Panel(UIShopYuGouPanel::kPanelName), nullptr) << "the list opens over the input";
  struct Step {
    float scale, dt;
    int frames;
    size_t rows;
  };
  // The time adds up over the steps: 0.005 s gives no row, 0.005 + 0.005 = 0.01 s gives the first.
  // One frame of 0.5 s spans fifty delays and still adds a single row, and five more frames add
  // only the third because the pool holds three items.
  const Step steps[] = {
      {1, 0.005f, 1, 0},  // not yet
      {1, 0.005f, 1, 1},  // the first after 0.01 s
      {0, 0.5f, 4, 1},    // a frozen game builds nothing
      {1, 0.5f, 1, 2},    // one a frame
      {1, 0.5f, 5, 3},
  };
  for (const Step& s : steps) {
    engine::Time::SetTimeScale(s.scale);
    h.Step(s.dt, s.frames);
    // The scale is global, so it goes back to 1 before anything else runs; a scale left at 0 would
    // stop the rows.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(ListRows().size(), s.rows);
  }
  EXPECT_EQ(RowItems(), list->poolItems);
  // Closing the list returns to the input.
  list->Close();
  Settle(2);
  EXPECT_NE(Panel(UIShopYuGouPanel::kPanelName), nullptr);
}

TEST_F(PreOrder, MarkingUnmarkingAndMarkingAgainLeavesTheItemOnceAndToastsEachTime) {
  UIShopYuGouPanel* input = OpenInput();
  Search(input, "落雪");
  // Has to be an assertion that ends the test, since front() on an empty vector is undefined.
  ASSERT_EQ(RowItems(), (Ids{30011}));
  UIShopYuGouItem* row = ListRows().front();
  EXPECT_TRUE(Shown(row->yuGouBtn));
  EXPECT_FALSE(Shown(row->cancelBtn));
  const std::string name = "<#519d2d>落雪剑谱</color>";
  // The same click handler marks and unmarks, going by the row's present state. The test keeps one
  // row pointer through all three clicks, so it relies on the row surviving each of them.
  row->OnClick();
  EXPECT_EQ(shop().GetYuGouList(), (std::vector<int32_t>{30011}));
  EXPECT_TRUE(Shown(row->cancelBtn));
  EXPECT_TRUE(Shown(row->Flag));
  EXPECT_FALSE(Shown(row->yuGouBtn));
  EXPECT_EQ(toasts.back(), "已预购" + name);
  row->OnClick();
  EXPECT_TRUE(shop().GetYuGouList().empty());
  EXPECT_EQ(toasts.back(), "已取消预购" + name);
  EXPECT_TRUE(Shown(row->yuGouBtn)) << "an unmarked row stays and can be marked again";
  row->OnClick();
  EXPECT_EQ(shop().GetYuGouList(), (std::vector<int32_t>{30011}));
}

TEST_F(PreOrder, TheMarkedListIsEmptyWithoutMarksAndUnmarkingWhileItIsBuiltSkipsNoGood) {
  UIShopYuGouPanel* input = OpenInput();
  // Opens the same panel class as a search does; the title and the source of the goods differ.
  input->OnCheckClick();
  Settle();
  ASSERT_NE(List(), nullptr);
  EXPECT_EQ(List()->txtTitle->text(), "已预购的物品");
  EXPECT_TRUE(Shown(List()->emptyFlag));
  EXPECT_TRUE(ListRows().empty());
  // The old list has to be gone before the next one is requested, or the wait loop below would
  // stop at once on the old panel.
  List()->Close();
  Settle(2);

  for (int id : {18001, 30010, 30011}) shop().AddYuGouItem(id);
  input->OnCheckClick();
  for (int i = 0; i < 60 && !List(); ++i) h.Step(0);
  ASSERT_NE(List(), nullptr);
  EXPECT_FALSE(Shown(List()->emptyFlag));
  // Just over one delay of 0.01 s, so exactly one row exists and two are still to come.
  h.Step(0.011f);
  ASSERT_EQ(ListRows().size(), 1u);
  // This shortens the shop's list from {18001, 30010, 30011} to {30010, 30011}. Rows built by
  // position from that live list would take position 1 next, which is now 30011, and 30010 would
  // be lost.
  ListRows().front()->OnClick();  // the first unmarked while the rest are still to come
  Settle();
  EXPECT_EQ(RowItems(), (Ids{18001, 30010, 30011}));
  EXPECT_EQ(shop().GetYuGouList(), (std::vector<int32_t>{30010, 30011}));
  std::vector<bool> marked;
  for (auto* r : ListRows()) marked.push_back(r->isYuGou);
  EXPECT_EQ(marked, (std::vector<bool>{false, true, true}));
}

TEST_F(PreOrder, TheSuccessPanelFillsItsTemplateCellsAndCopiesTheFirstForMore) {
  struct Case {
    Ids found;
    size_t cells;
  };
  // The template holds three cells. One good leaves two of them inactive, three goods fill them,
  // and five need two copies, which makes 3 + 2 = 5.
  const Case cases[] = {{{1001}, 3}, {{1001, 1002, 1003}, 3}, {{1001, 1002, 1003, 1004, 1005}, 5}};
  Enter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.found.size());
    // The callback captures this by reference, so the panel must be closed before the iteration
    // ends, as the last check of the loop confirms.
    bool continued = false;
    UIOpenPanelMgr::Instance()->OpenPanel(UIShopYuGouSuccessPanel::kPanelName, [&](engine::GameObject* p) {
      p->GetComponent<UIShopYuGouSuccessPanel>()->Init(c.found, [&] { continued = true; });
    });
    Settle();
    auto* panel = PanelComponent<UIShopYuGouSuccessPanel>(UIShopYuGouSuccessPanel::kPanelName);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->items.size(), c.cells);
    Ids shown;
    for (size_t i = 0; i < panel->items.size(); ++i) {
      engine::GameObject* cell = panel->items[i].get();
      // Spare template cells stay in the vector but inactive, so only the active ones count as
      // shown.
      if (!cell->activeSelf()) continue;
      shown.push_back(cell->GetComponent<UIItem>()->Id());
      EXPECT_EQ(cell->parent(), panel->items.front()->parent()) << "copies go beside the model";
    }
    Ids expected;
    // The panel is given pool ids while its cells carry item ids, so the expected list goes
    // through the pool table, in the same order.
    for (int id : c.found) expected.push_back(HelperMgr::Get<ShopItemPoolHelper>().GetItemId(id));
    EXPECT_EQ(shown, expected);
    panel->OnContinueClick();
    EXPECT_TRUE(continued);
    Settle(60);
    EXPECT_EQ(Panel(UIShopYuGouSuccessPanel::kPanelName), nullptr);
  }
}

}  // namespace
}  // namespace shop_test
