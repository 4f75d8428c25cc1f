// The duel exchange page of the duel panel: its rows, the purchase for YanWuLing through the
// common buy dialog and the hand-back through the give-back prompt.
#include <algorithm>
#include <functional>

#include "ExchangeWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "panels/exchange/UIDuiJueYanWuItem.h"
#include "panels/exchange/UIDuiJue_YanWuPanel.h"
#include "ui/UICommonBuyItemPanel.h"
#include "ui/UICommonSellTipPanel.h"
#include "ui/UIItem.h"

namespace exchange_test {
namespace {

constexpr const char* kPage = "UIDuiJue_YanWuPanel";

class DuelExchangePage : public ExchangeWorld {
 protected:
  using ExchangeWorld::ExchangeWorld;
  engine::GameObject* Page() { return Obj(std::string(kPages) + "/" + kPage); }
  UIDuiJue_YanWuPanel* PageComponent() { return Page() ? Page()->GetComponent<UIDuiJue_YanWuPanel>() : nullptr; }
  std::vector<UIDuiJueYanWuItem*> Rows() { return RowsUnder<UIDuiJueYanWuItem>(Child(Page(), "itemView/Content")); }
  // A page that is already open is destroyed first, and one frame is stepped so that the lookup
  // finds the new one. The rows are therefore built from what the hero holds at this moment, which
  // is why tests arrange pieces before calling this. Ten frames leave room for the three rows,
  // which arrive one at a time.
  void Open() {
    if (Page()) {
      engine::GameObject::Destroy(Page());
      Frames(1);
    }
    ASSERT_NE(PlacePage(kPage), nullptr);
    Settle(10);
    ASSERT_EQ(Rows().size(), 3u);
  }
  UIDuiJueYanWuItem* Row(int shopId) {
    for (UIDuiJueYanWuItem* r : Rows())
      if (r->ShopId() == shopId) return r;
    return nullptr;
  }
  void Click(UIDuiJueYanWuItem* row) {
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(engine::EventSystem::DirectClick(row->gameObject()));
    Settle();
  }
  // The button has to be showing before it is clicked, so a row whose piece is not held fails here
  // and not at a later, less telling check.
  void ClickHandBack(UIDuiJueYanWuItem* row) {
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->btnHuiShou->activeInHierarchy());
    ASSERT_TRUE(engine::EventSystem::DirectClick(row->btnHuiShou.get()));
    Settle();
  }
  // A dialog already marked for destruction counts as closed, even though its object can still be
  // found.
  UICommonBuyItemPanel* Buy() {
    engine::GameObject* g = Obj(kBuyDialog);
    return g && !g->IsDestroyPending() ? g->GetComponent<UICommonBuyItemPanel>() : nullptr;
  }
  UICommonSellTipPanel* Sell() {
    engine::GameObject* g = Obj(kSellDialog);
    return g ? g->GetComponent<UICommonSellTipPanel>() : nullptr;
  }
  static int64_t YanWuLing() { return Held(static_cast<int>(CurrencyEnum::YanWuLing)); }
  // Takes away the whole balance before giving n, so the result is n whatever earlier cases left
  // behind.
  static void SetYanWuLing(int64_t n) {
    purse().SubValue(CurrencyEnum::YanWuLing, purse().GetValue(CurrencyEnum::YanWuLing), false);
    Give(static_cast<int>(CurrencyEnum::YanWuLing), n);
  }
};

// Lays a shop table without entries over the fixture's, so the page has no row to build.
class EmptyDuelShop : public DuelExchangePage {
 protected:
  EmptyDuelShop() : DuelExchangePage({{"yan_wu_shop_cf.json", R"({"root": []})"}}) {}
};

TEST_F(DuelExchangePage, RowsArriveOnePerFrameAHundredthOfASecondApartOnUnscaledTimeInTableOrder) {
  // The second pass stops scaled time altogether; rows that waited on scaled time would not arrive
  // in it.
  for (float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    if (Page()) {
      engine::GameObject::Destroy(Page());
      Frames(1);
    }
    engine::Time::SetTimeScale(scale);
    ASSERT_NE(PlacePage(kPage), nullptr);
    std::vector<size_t> counts;
    // Start in the first frame; then 0.006 s a frame: a row in every other frame.
    for (int i = 0; i < 7; ++i) {
      Frames(1, 0.006f);
      counts.push_back(Rows().size());
    }
    // One frame of 0.006 s is short of the 0.01 s wait and two make 0.012 s, so after the first
    // row in frame 2 the count rises in frames 4 and 6.
    EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 1, 2, 2, 3, 3}));
    // Long frames never bring two rows at once.
    engine::GameObject::Destroy(Page());
    Frames(1);
    ASSERT_NE(PlacePage(kPage), nullptr);
    counts.clear();
    for (int i = 0; i < 5; ++i) {
      Frames(1, 0.5f);
      counts.push_back(Rows().size());
    }
    // Each 0.5 s frame covers the wait many times over, yet adds a single row. The first row comes
    // in the very first frame here, since that frame alone outlasts the wait.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3, 3}));
    std::vector<int> ids;
    std::vector<std::string> names;
    for (auto* r : Rows()) {
      ids.push_back(r->ShopId());
      names.push_back(r->gameObject()->name());
    }
    EXPECT_EQ(ids, (std::vector<int>{kDuelSpecial, kDuelUnique, kDuelWeapon}));
    EXPECT_EQ(names, (std::vector<std::string>{"Item0", "Item1", "Item2"})) << "rows are reached by position";
    ASSERT_EQ(PageComponent()->itemList.size(), 3u);
    // The page's own list has to hold the same components in the same order as the objects under
    // the content node.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(PageComponent()->itemList[i].get(), Rows()[i]);
    EXPECT_EQ(PageComponent()->loadLength, 3);
    EXPECT_FALSE(PageComponent()->Loading());
  }
}

TEST_F(EmptyDuelShop, BuildsNothing) {
  ASSERT_NE(PlacePage(kPage), nullptr);
  // Twenty frames are twice what Open allows for three rows, so a missing row here is not merely a
  // late one.
  Settle(20);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(PageComponent()->loadLength, 0);
  EXPECT_FALSE(PageComponent()->Loading());
}

TEST_F(DuelExchangePage, ARowShowsItsPriceWhileNotHeldAndTheHandBackWhileHeld) {
  struct Case {
    int shopId, itemId;
    bool hold;
    const char* price;
  };
  // The held case comes last because its sword stays in the bag: placed earlier, it would make the
  // unheld case for the same shop entry show the hand-back button.
  for (const Case& c : {Case{kDuelWeapon, kIronSword, false, "20"}, Case{kDuelSpecial, kTaiJi, false, "3"},
                        Case{kDuelWeapon, kIronSword, true, ""}}) {
    SCOPED_TRACE(std::to_string(c.shopId) + (c.hold ? " held" : ""));
    // The piece is there before the page opens, so this checks how a row is first filled and not
    // how it reacts to a change.
    if (c.hold) AddPiece(c.itemId);
    Open();
    UIDuiJueYanWuItem* row = Row(c.shopId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->item->Id(), c.itemId);
    EXPECT_EQ(row->Price->activeSelf(), !c.hold);
    EXPECT_EQ(row->btnHuiShou->activeSelf(), c.hold);
    EXPECT_FALSE(row->selectMask->activeSelf());
    if (!c.hold) {
      EXPECT_EQ(TextAt(row->Price.get(), "txtPrice"), c.price);
    }
  }
}

TEST_F(DuelExchangePage, BuyingHandsTheEntryToTheDialogAndEachRefusalKeepsItOpen) {
  Open();
  Click(Row(kDuelWeapon));
  UICommonBuyItemPanel* buy = Buy();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->itemId, kIronSword);
  EXPECT_EQ(buy->resumeItem, CurrencyEnum::YanWuLing);
  EXPECT_EQ(buy->price, 20);
  EXPECT_NE(Page(), nullptr) << "the dialog opens over the page";
  struct Refusal {
    const char* what;
    std::function<void()> arrange;
    std::vector<std::string> toasts;
  };
  // Both refusals run against the same open dialog, in this order. With 19 the purse is one short
  // of the price of 20; the second case gives exactly 20, so only the four swords filling the bag
  // can stop the purchase.
  for (const Refusal& r :
       {Refusal{"short of YanWuLing", [] { SetYanWuLing(19); }, {"缺演武令"}},
        Refusal{"a full bag", [] { SetYanWuLing(20); for (int i = 0; i < 4; ++i) AddPiece(kBlueSword); }, {"包满了"}}}) {
    SCOPED_TRACE(r.what);
    toasts.clear();
    r.arrange();
    // Read after the arrangement, so the comparison below covers only what the tap itself does.
    const int64_t purse = YanWuLing();
    TapAndSettle(kBuyButton);
    EXPECT_EQ(toasts, r.toasts);
    EXPECT_NE(Buy(), nullptr);
    EXPECT_EQ(Held(kIronSword), 0);
    EXPECT_EQ(YanWuLing(), purse);
  }
}

TEST_F(DuelExchangePage, AUniqueItemHeldByThePurchaseRefusesAndKeepsTheDialog) {
  // Five is more than the price of 1, so the refusal below cannot come from a lack of currency.
  SetYanWuLing(5);
  Open();
  Click(Row(kDuelUnique));
  ASSERT_NE(Buy(), nullptr);
  // The heirloom arrives another way while the dialog stands: the shop refuses the held entry.
  AddPiece(kHeirloom);
  TapAndSettle(kBuyButton);
  EXPECT_NE(Buy(), nullptr);
  EXPECT_EQ(Held(kHeirloom), 1);
  EXPECT_EQ(YanWuLing(), 5);
}

TEST_F(DuelExchangePage, APurchasePaysAddsOnePieceClosesTheDialogAndTurnsTheRowOwned) {
  struct Case {
    int shopId, itemId, price;
    std::vector<std::string> marquee;
  };
  Listen(CV_EventType::YanWuItemStateChang);
  // Only the entry for kTaiJi is expected to reach the marquee; the other two must leave it empty.
  for (const Case& c : {Case{kDuelWeapon, kIronSword, 20, {}}, Case{kDuelSpecial, kTaiJi, 3, {"侠客在演武场得太极剑法"}},
                        Case{kDuelUnique, kHeirloom, 1, {}}}) {
    SCOPED_TRACE(c.shopId);
    marquee.clear();
    journal.clear();
    // The extra 7 shows that exactly the price is taken: for the sword 27 - 20 leaves 7, and a
    // free or double purchase would leave another amount.
    SetYanWuLing(c.price + 7);
    Open();
    Click(Row(c.shopId));
    TapAndSettle(kBuyButton);
    EXPECT_EQ(YanWuLing(), 7);
    EXPECT_EQ(Held(c.itemId), 1);
    EXPECT_EQ(marquee, c.marquee);
    // The journal also holds toasts, so the event is searched for and not compared with the whole
    // list.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "YanWuItemStateChang"), journal.end());
    Settle(70);  // the dialog's closing delay
    EXPECT_EQ(Obj(kBuyDialog), nullptr);
    // The row is read from the page that was open during the purchase, so it has to switch in
    // place without being rebuilt by Open.
    UIDuiJueYanWuItem* row = Row(c.shopId);
    EXPECT_FALSE(row->Price->activeSelf());
    EXPECT_TRUE(row->btnHuiShou->activeSelf());
  }
}

TEST_F(DuelExchangePage, AHandBackRefundsHalfThePriceTruncated) {
  struct Case {
    int shopId, itemId;
    int64_t refund;
  };
  // Prices 3, 1 and 20 halve to 1, 0 and 10. A refund of 0 still opens the prompt, and confirming
  // it still takes the piece away.
  for (const Case& c : {Case{kDuelSpecial, kTaiJi, 1}, Case{kDuelUnique, kHeirloom, 0}, Case{kDuelWeapon, kIronSword, 10}}) {
    SCOPED_TRACE(c.shopId);
    SetYanWuLing(100);
    AddPiece(c.itemId);
    Open();
    ClickHandBack(Row(c.shopId));
    UICommonSellTipPanel* sell = Sell();
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->price, c.refund);
    EXPECT_EQ(sell->rewardItem, CurrencyEnum::YanWuLing);
    EXPECT_EQ(sell->txtPs->text(), "回收吗");
    TapAndSettle(kSellConfirm);
    EXPECT_EQ(Held(c.itemId), 0);
    EXPECT_EQ(YanWuLing(), 100 + c.refund);
    UIDuiJueYanWuItem* row = Row(c.shopId);
    EXPECT_TRUE(row->Price->activeSelf());
    EXPECT_FALSE(row->btnHuiShou->activeSelf());
  }
}

TEST_F(DuelExchangePage, HandingBackTheWornSwordTakesItOffBeforeThePieceGoes) {
  // The returned index names this one piece in the bag, and it is what equipping and the checks on
  // the worn weapon go by.
  const int index = AddPiece(kIronSword);
  equipment().EquipWeapon(index);
  ASSERT_EQ(equipment().GetEquipWeaponIndex(), index);
  Open();
  // Listening starts after the sword is put on and the page is open, so events raised by those
  // steps stay out of the order compared below.
  Listen(CV_EventType::WearEquipChange);
  Listen(CV_EventType::YanWuItemStateChang);
  ClickHandBack(Row(kDuelWeapon));
  TapAndSettle(kSellConfirm);
  EXPECT_NE(equipment().GetEquipWeaponIndex(), index);
  EXPECT_EQ(Held(kIronSword), 0);
  // The take-off (with its own toasts) comes first, then the piece goes, then the refund.
  std::vector<std::string> order;
  // rfind with position 0 tests for a prefix: events pass, and of the toasts only the one for the
  // refund of 10 is kept.
  for (const std::string& line : journal)
    if (line.rfind("toast ", 0) != 0 || line == "toast 获得演武令+10") order.push_back(line);
  EXPECT_EQ(order, (std::vector<std::string>{"WearEquipChange", "YanWuItemStateChang", "toast 获得演武令+10"}));
}

TEST_F(DuelExchangePage, TwoConfirmationsInOneFramePayOnceAndAGonePiecePaysNothing) {
  SetYanWuLing(0);
  AddPiece(kIronSword);
  // With two swords in the bag a second payment would show: the balance would be 20 and no sword
  // would be left.
  AddPiece(kIronSword);
  Open();
  ClickHandBack(Row(kDuelWeapon));
  ASSERT_TRUE(Tap(kSellConfirm));
  // The result is left unchecked on purpose: whether the second tap still reaches the button does
  // not matter, only that it pays nothing.
  Tap(kSellConfirm);
  Settle();
  EXPECT_EQ(YanWuLing(), 10);
  EXPECT_EQ(Held(kIronSword), 1);
  // The prompt stands while the last piece goes another way: its confirmation pays nothing.
  ClickHandBack(Row(kDuelWeapon));
  ASSERT_NE(Sell(), nullptr);
  // This call removes the piece without touching the balance, which stays at 10. The refund thus
  // belongs to the prompt's confirmation, which must notice that there is nothing left to hand
  // back.
  ASSERT_TRUE(duel().HuiShouYanWuShop(kDuelWeapon));
  toasts.clear();
  TapAndSettle(kSellConfirm);
  EXPECT_EQ(YanWuLing(), 10);
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(Sell(), nullptr);
}

}  // namespace
}  // namespace exchange_test
