// The scripture pavilion page of the trial panel: its rows, their states, the purchase through
// the common buy dialog and the hand-back through the give-back prompt.
#include <algorithm>
#include <functional>
#include <limits>

#include "ExchangeWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "panels/exchange/ExchangeShop.h"
#include "panels/exchange/UICangJingGeItem.h"
#include "panels/exchange/UIZJShiLian_CangJingGePanel.h"
#include "ui/CurrencyBox.h"
#include "ui/UICommonBuyItemPanel.h"
#include "ui/UICommonSellTipPanel.h"
#include "ui/UIItem.h"

namespace exchange_test {
namespace {

// Drives the scripture page in a simulated scene: pieces and payment items are given, the page is
// placed, frames run until its rows have arrived, and then rows, hand-back buttons and dialog
// buttons are clicked. Results are read from held amounts, row widgets, open panels, toasts and
// the event journal. Rows take their state from the holdings when they are built, so tests that
// change holdings before opening destroy the old page, run a frame and open again. The refund
// arithmetic is checked on its own, without a scene.
constexpr const char* kPage = "UIZJShiLian_CangJingGePanel";

class ScripturePavilion : public ExchangeWorld {
 protected:
  engine::GameObject* Page() { return Obj(std::string(kPages) + "/" + kPage); }
  // Looks the rows up anew at each call, in their order under the content node, and gives an empty
  // list until the first one has arrived.
  std::vector<UICangJingGeItem*> Rows() { return RowsUnder<UICangJingGeItem>(Child(Page(), "itemView/Content")); }
  // Places the page and lets every row arrive.
  void Open() {
    ASSERT_NE(PlacePage(kPage), nullptr);
    // At most one row arrives per frame, so several frames have to pass before the count of three
    // can hold.
    Settle(10);
    ASSERT_EQ(Rows().size(), 3u);
  }
  // Finds a row by its shop id rather than by position and gives null when no row on the page
  // carries it.
  UICangJingGeItem* Row(int shopId) {
    for (UICangJingGeItem* r : Rows())
      if (r->ShopId() == shopId) return r;
    return nullptr;
  }
  // Clicks the row's own object, the route to buying. The assertions leave just this helper when
  // they fail, so the calling test still goes on to its next statement.
  void Click(UICangJingGeItem* row) {
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(engine::EventSystem::DirectClick(row->gameObject()));
    Settle();
  }
  // Clicks the button inside the row, a route apart from the click on the row itself.
  void ClickHandBack(UICangJingGeItem* row) {
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(engine::EventSystem::DirectClick(row->btnHuiShou.get()));
    Settle();
  }
  // Null means that no buy dialog stands, which is how the tests tell a closed dialog from an open
  // one.
  UICommonBuyItemPanel* Buy() {
    engine::GameObject* g = Obj(kBuyDialog);
    return g ? g->GetComponent<UICommonBuyItemPanel>() : nullptr;
  }
  UICommonSellTipPanel* Sell() {
    engine::GameObject* g = Obj(kSellDialog);
    return g ? g->GetComponent<UICommonSellTipPanel>() : nullptr;
  }
  static std::vector<int> ShopIds(const std::vector<UICangJingGeItem*>& rows) {
    std::vector<int> ids;
    for (auto* r : rows) ids.push_back(r->ShopId());
    return ids;
  }
};

// The percentage is turned into a float share, multiplied by the price and cut toward zero: 50% of
// 3 is 1.5 and gives 1, while -50% of 3 is -1.5 and gives -1, not -2. The two functions differ
// just in how they treat results outside 32 bits.
TEST(ExchangeRefund, IsTheTruncatedSinglePrecisionShareOfThePriceHeldInsideItsWidth) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int percent, price;
    int64_t wide;
    int32_t narrow;
  };
  for (const Case& c : {Case{50, 3, 1, 1}, Case{50, 1, 0, 0}, Case{50, 20, 10, 10}, Case{50, 0, 0, 0},
                        // 0.33f x 100 is a hair above 33 in floats.
                        Case{33, 100, 33, 33}, Case{-50, 3, -1, -1},
                        // The float of 2^31 - 1 is 2^31: the narrow refund saturates, the wide keeps it.
                        Case{100, kMax, 2147483648LL, kMax}, Case{1000, kMax, 21474836480LL, kMax},
                        Case{-1000, kMax, -21474836480LL, std::numeric_limits<int32_t>::min()}}) {
    SCOPED_TRACE(std::to_string(c.percent) + "% of " + std::to_string(c.price));
    EXPECT_EQ(exchange::Refund64(c.percent, c.price), c.wide);
    EXPECT_EQ(exchange::Refund32(c.percent, c.price), c.narrow);
  }
}

TEST_F(ScripturePavilion, RowsArriveOnePerStepOfScaledTimeInTableOrderAndHoldWhileTimeStands) {
  ASSERT_NE(PlacePage(kPage), nullptr);
  auto* page = Page()->GetComponent<UIZJShiLian_CangJingGePanel>();
  // Sixty frames of 0.1 s would be ample for three rows, so an empty list here shows that the
  // steps follow scaled time. createLen is already 3, since the number of rows is settled before
  // any of them exists.
  engine::Time::SetTimeScale(0);
  Frames(60, 0.1f);
  EXPECT_TRUE(Rows().empty()) << "scaled time stood still";
  EXPECT_EQ(page->createLen, 3);
  engine::Time::SetTimeScale(1);
  // Frames far longer than a step still bring one row each.
  std::vector<size_t> counts;
  // The fourth frame checks the end of the series: the count stays at 3 once the table has run
  // out.
  for (int i = 0; i < 4; ++i) {
    Frames(1, 0.1f);
    counts.push_back(Rows().size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3}));
  EXPECT_EQ(ShopIds(Rows()), (std::vector<int>{kScriptureLearned, kScriptureRed, kScriptureWhite}));
  EXPECT_EQ(Rows()[2]->gameObject()->name(), "Item2") << "rows are reached by position";
  EXPECT_FALSE(page->Creating());
}

TEST_F(ScripturePavilion, AStepIsCountedInScaledTimeFromThePagesStart) {
  ASSERT_NE(PlacePage(kPage), nullptr);
  // At half scale a frame of 0.008 s adds 0.004 s. Two frames make 0.008 s and bring no row, three
  // make 0.012 s and bring one. Counted in unscaled time, two frames would already be 0.016 s and
  // the first row would be there too early.
  engine::Time::SetTimeScale(0.5f);
  Frames(2, 0.008f);  // Start, then 0.008 s of scaled time in all
  EXPECT_TRUE(Rows().empty());
  Frames(1, 0.008f);  // 0.012 s
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(ScripturePavilion, ARowShowsItsPriceOrItsButtonByWhatIsHeldAndLearned) {
  struct Case {
    const char* what;
    int shopId;
    bool hold;
    bool price;
    bool button;
    const char* label;
  };
  // The cases share one world and pieces stay in the bag, so for each item the case without the
  // piece has to come before the one that holds it.
  for (const Case& c : {Case{"neither", kScriptureWhite, false, true, false, ""},
                        Case{"owned only", kScriptureWhite, true, false, true, "回收"},
                        Case{"learned only", kScriptureLearned, false, false, true, "已学会"},
                        Case{"owned and learned", kScriptureLearned, true, false, true, ""}}) {
    SCOPED_TRACE(c.what);
    const int itemId = c.shopId == kScriptureWhite ? kLiuYun : kTaiJi;
    if (c.hold && Held(itemId) == 0) AddPiece(itemId);
    // The old page goes and a frame passes before the next is placed, so Row finds a row built
    // from the holdings just arranged.
    if (Page()) engine::GameObject::Destroy(Page());
    Frames(1);
    Open();
    UICangJingGeItem* row = Row(c.shopId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->item->Id(), itemId);
    EXPECT_EQ(row->Price->activeSelf(), c.price);
    EXPECT_EQ(row->btnHuiShou->activeSelf(), c.button);
    EXPECT_FALSE(row->selectMask->activeSelf());
    if (c.button) {
      EXPECT_EQ(row->txtHuiShou->text(), c.label);
    }
    if (c.price) {
      EXPECT_EQ(TextAt(row->Price.get(), "txtPrice"), "5");
      EXPECT_EQ(Child(row->Price.get(), "currency")->GetComponent<CurrencyIconShow>()->itemType, CurrencyEnum::QiangYing);
    }
  }
}

TEST_F(ScripturePavilion, BuyingHandsTheEntryToTheDialogAndRefusalsKeepItOpen) {
  Open();
  Click(Row(kScriptureWhite));
  UICommonBuyItemPanel* buy = Buy();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->itemId, kLiuYun);
  EXPECT_EQ(buy->resumeItem, CurrencyEnum::QiangYing);
  EXPECT_EQ(buy->price, 5);
  // The dialog opens over the page, which stays: the rows listen for the purchase.
  EXPECT_NE(Page(), nullptr);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"UICommonBuyItemPanel"});

  struct Refusal {
    const char* what;
    std::function<void()> arrange;
    std::vector<std::string> toasts;
  };
  // The amounts add up over the two refusals. With 4 of the 5 needed the payment fails; one more
  // makes exactly 5, so the second attempt can fail only because four swords fill the bag.
  for (const Refusal& r : {Refusal{"short of 枪影", [] { Give(8, 4); }, {"缺枪影"}},
                           Refusal{"a full bag", [] { Give(8, 1); for (int i = 0; i < 4; ++i) AddPiece(kBlueSword); },
                                   {"包满了"}}}) {
    SCOPED_TRACE(r.what);
    toasts.clear();
    r.arrange();
    TapAndSettle(kBuyButton);
    EXPECT_EQ(toasts, r.toasts);
    EXPECT_NE(Buy(), nullptr) << "a refused purchase keeps the dialog";
    EXPECT_EQ(Held(kLiuYun), 0);
  }
  // The 4 and the 1 given above are still there, so neither refusal took a payment.
  EXPECT_EQ(Held(8), 5);
}

TEST_F(ScripturePavilion, APurchasePaysAddsOnePieceClosesTheDialogAndTurnsTheRowOwned) {
  struct Case {
    int shopId, itemId, payItem, price;
    std::vector<std::string> marquee;
  };
  for (const Case& c : {Case{kScriptureWhite, kLiuYun, 8, 5, {}}, Case{kScriptureRed, kIronSword, 7, 20, {"侠客在藏经阁换铁剑"}}}) {
    SCOPED_TRACE(c.shopId);
    marquee.clear();
    journal.clear();
    Listen(CV_EventType::CangJingItemStateChang);
    // The page opened for the first purchase serves the second as well, so the rows also have to
    // work after one of them has changed.
    if (!Page()) Open();
    // The surplus of 3 shows that exactly the price is taken: 8 - 5 and 23 - 20 both leave 3.
    Give(c.payItem, c.price + 3);
    Click(Row(c.shopId));
    TapAndSettle(kBuyButton);
    Settle(70);  // the dialog's closing delay
    EXPECT_EQ(Held(c.payItem), 3);
    EXPECT_EQ(Held(c.itemId), 1);
    EXPECT_EQ(Buy(), nullptr);
    EXPECT_EQ(marquee, c.marquee);
    // The event is searched for instead of comparing the whole journal, which also records toasts.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "CangJingItemStateChang"), journal.end());
    // The page was not reopened, so the row can show its new state only by redrawing after the
    // purchase.
    UICangJingGeItem* row = Row(c.shopId);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->Price->activeSelf());
    EXPECT_TRUE(row->btnHuiShou->activeSelf());
    EXPECT_EQ(row->txtHuiShou->text(), "回收");
  }
}

TEST_F(ScripturePavilion, AHandBackRefundsHalfThePriceInThePaymentItemAndTurnsTheRowBack) {
  struct Case {
    int shopId, itemId, payItem;
    int64_t refund;
  };
  // Half of 5 is 2.5 and is cut to 2; half of 20 is 10 without a remainder.
  for (const Case& c : {Case{kScriptureWhite, kLiuYun, 8, 2}, Case{kScriptureRed, kIronSword, 7, 10}}) {
    SCOPED_TRACE(c.shopId);
    AddPiece(c.itemId);
    if (Page()) engine::GameObject::Destroy(Page());
    Frames(1);
    Open();
    // The pointer is kept through the hand-back: the checks at the end need this same row to turn
    // back, not a rebuilt one.
    UICangJingGeItem* row = Row(c.shopId);
    ASSERT_TRUE(row->btnHuiShou->activeSelf());
    // Taken before the click, so the later comparison measures the refund alone whatever was held
    // already.
    const int64_t before = Held(c.payItem);
    ClickHandBack(row);
    UICommonSellTipPanel* sell = Sell();
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->price, c.refund);
    EXPECT_EQ(static_cast<int>(sell->rewardItem), c.payItem);
    EXPECT_EQ(sell->txtPs->text(), "回收吗");
    EXPECT_NE(Page(), nullptr);
    TapAndSettle(kSellConfirm);
    EXPECT_EQ(Held(c.itemId), 0);
    EXPECT_EQ(Held(c.payItem), before + c.refund);
    EXPECT_EQ(Sell(), nullptr);
    EXPECT_TRUE(row->Price->activeSelf());
    EXPECT_FALSE(row->btnHuiShou->activeSelf());
  }
}

TEST_F(ScripturePavilion, HandingBackTheWornSwordTakesItOffBeforeThePieceGoes) {
  const int index = AddPiece(kIronSword);
  // The worn weapon is known by its index in the bag. Were the piece removed first, that index
  // would point at a piece that is gone.
  equipment().EquipWeapon(index);
  ASSERT_EQ(equipment().GetEquipWeaponIndex(), index);
  Open();
  // Listening starts after the sword is put on, so the one WearEquipChange in the expected order
  // belongs to the take-off.
  Listen(CV_EventType::WearEquipChange);
  Listen(CV_EventType::CangJingItemStateChang);
  ClickHandBack(Row(kScriptureRed));
  TapAndSettle(kSellConfirm);
  EXPECT_NE(equipment().GetEquipWeaponIndex(), index);
  EXPECT_EQ(Held(kIronSword), 0);
  // The take-off (with its own toasts) comes first, then the piece goes, then the refund.
  std::vector<std::string> order;
  // Other toasts are dropped and the refund's is kept, 50% of 20 being 10, which leaves just the
  // three steps whose order matters.
  for (const std::string& line : journal)
    if (line.rfind("toast ", 0) != 0 || line == "toast 获得刀魄+10") order.push_back(line);
  EXPECT_EQ(order, (std::vector<std::string>{"WearEquipChange", "CangJingItemStateChang", "toast 获得刀魄+10"}));
}

TEST_F(ScripturePavilion, AConfirmationPaysOnlyForAPieceThatIsStillThereAndOnlyOnce) {
  AddPiece(kLiuYun);
  Open();
  // Two confirmations in one frame.
  ClickHandBack(Row(kScriptureWhite));
  ASSERT_TRUE(Tap(kSellConfirm));
  // The result is not asserted, since the first tap may already have closed the prompt. Either way
  // the amount must be 2 and not 4.
  Tap(kSellConfirm);
  Settle();
  EXPECT_EQ(Held(8), 2);
  // The piece went elsewhere while the prompt stood: the confirmation pays nothing.
  AddPiece(kLiuYun);
  // The piece was put straight into the bag, so the row is refreshed by hand to offer its button
  // again.
  Row(kScriptureWhite)->Refresh();
  ClickHandBack(Row(kScriptureWhite));
  ASSERT_NE(Sell(), nullptr);
  // This takes the piece without paying: the amount stays at 2 below. Paying is left to the
  // confirmation, which therefore has to find out whether a piece was really removed.
  ASSERT_TRUE(trial().HuiShouShop(kScriptureWhite));
  toasts.clear();
  TapAndSettle(kSellConfirm);
  EXPECT_EQ(Held(8), 2);
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(Sell(), nullptr);
}

TEST_F(ScripturePavilion, ALearnedEntryOnlySaysSoOnItsButtonAndOnHandBack) {
  struct Case {
    const char* what;
    bool hold;
  };
  for (const Case& c : {Case{"learned only", false}, Case{"learned and held", true}}) {
    SCOPED_TRACE(c.what);
    if (c.hold) AddPiece(kTaiJi);
    if (Page()) engine::GameObject::Destroy(Page());
    Frames(1);
    Open();
    Give(6, 100);
    // Read after giving, because the second round adds another 100 to what the first left.
    const int64_t pay = Held(6);
    toasts.clear();
    // Three routes lead to the same refusal: the row, its button and the handler called directly.
    // Each adds one toast, hence the three expected below, and none opens a dialog or moves an
    // item.
    Click(Row(kScriptureLearned));
    ClickHandBack(Row(kScriptureLearned));
    Row(kScriptureLearned)->OnHuiShouClick();
    Settle();
    EXPECT_EQ(toasts, (std::vector<std::string>(3, "学会了不能回收")));
    EXPECT_TRUE(OpenPanels().empty());
    EXPECT_EQ(Held(6), pay);
    EXPECT_EQ(Held(kTaiJi), c.hold ? 1 : 0);
  }
}

}  // namespace
}  // namespace exchange_test
