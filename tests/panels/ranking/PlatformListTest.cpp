// The platform ranking list: positions, the own record, an empty or missing list, row
// pictures and the build timing.
#include "RankingWorld.h"

#include "core/UIOpenPanelMgr.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "panels/ranking/UIAllRankPanel.h"
#include "support/LoopbackServer.h"

namespace ranking_test {
namespace {

class PlatformList : public RankingWorld {
 protected:
  // Set before Enter() loads the scene, so the ranking button meets this rank type from the start.
  PlatformList() { fake().rankType = SDKBass::RankType::NoTrue; }
  UIAllRankPanel* Panel() {
    engine::GameObject* p = Obj(kAllPanel);
    return p ? p->GetComponent<UIAllRankPanel>() : nullptr;
  }
  // Returns an empty list until the panel and its row parent exist, so it can be polled while the
  // panel is still opening.
  std::vector<UIAllRankItem*> Rows() {
    std::vector<UIAllRankItem*> out;
    if (!Panel() || !Panel()->ItemParent) return out;
    engine::GameObject* parent = Panel()->ItemParent.get();
    for (int i = 0; i < parent->childCount(); ++i)
      if (auto* r = parent->GetChild(i)->GetComponent<UIAllRankItem>()) out.push_back(r);
    return out;
  }
  static RankListConfigItem Record(int id, const std::string& name, int score, const std::string& path = {}) {
    RankListConfigItem r;
    r.id = id;
    r.name = name;
    r.score = score;
    r.path = path;
    return r;
  }
  // Ids run from 1 and scores fall by one from 1000, so the list already stands in ranking order.
  void List(int n, const std::string& path = {}) {
    std::vector<RankListConfigItem> list;
    for (int i = 0; i < n; ++i) list.push_back(Record(i + 1, "p" + std::to_string(i + 1), 1000 - i, path));
    fake().allRankList = list;
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void OpenList() {
    Enter();
    ASSERT_TRUE(h.Tap("Canvas/R/rankBtn"));
    h.StepUntil([&] { return Panel() != nullptr; }, 3);
    ASSERT_NE(Panel(), nullptr);
  }
};

TEST_F(PlatformList, PositionsOneToThreeShowBadgesLaterOnesDigitsUpTo99) {
  SetProgress(0, 5);
  List(100);
  fake().myRecord = Record(999, "me", 7);
  OpenList();
  // Rows arrive at most one a frame, so a hundred of them take at least 5 s in steps of 0.05 s,
  // within the limit of 10.
  h.StepUntil([&] { return Rows().size() >= 100; }, 10, 0.05f);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 100u);
  struct Case {
    int position;
    bool badge;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{1, true, ""}, {2, true, ""}, {3, true, ""}, {4, false, "4"},
                                         {99, false, "99"}, {100, false, "999+"}}) {
    SCOPED_TRACE(c.position);
    UIAllRankItem* row = rows[static_cast<size_t>(c.position - 1)];
    EXPECT_EQ(row->rankImg->gameObject()->activeSelf(), c.badge);
    EXPECT_EQ(row->rankShow->gameObject()->activeSelf(), !c.badge);
    if (c.badge) {
      ASSERT_TRUE(row->rankImg->sprite);
      EXPECT_EQ(row->rankImg->sprite->name, "rank" + std::to_string(c.position));
    } else {
      EXPECT_EQ(row->rankShow->text(), c.text);
    }
    EXPECT_EQ(row->nameObj->text(), "p" + std::to_string(c.position));
    EXPECT_FALSE(row->nameObj->richText);
  }
  // The own row takes its position from the record's id: 999 is past 99 and gets the same text as
  // row 100.
  EXPECT_EQ(Panel()->MyItem->rankShow->text(), "999+");
  EXPECT_EQ(Panel()->MyItem->nameObj->text(), "me");
  EXPECT_EQ(fake().hideWxRanks, 1);
}

// An empty vector is a list without entries, while nullopt is no list at all; neither may build a
// row. The own row depends only on its id: 5 is shown as it is, but 0 and -2 are no valid
// positions and read "999+".
TEST_F(PlatformList, AnEmptyOrMissingListBuildsNothingAndStillFillsTheOwnRow) {
  SetProgress(0, 5);
  struct Case {
    std::optional<std::vector<RankListConfigItem>> list;
    int ownId;
    const char* ownText;
  };
  const std::vector<Case> cases = {
      {std::vector<RankListConfigItem>{}, 5, "5"},
      {std::nullopt, 0, "999+"},
      {std::nullopt, -2, "999+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ownId);
    fake().allRankList = c.list;
    fake().myRecord = Record(c.ownId, "me", 7);
    OpenList();
    // Rows start within the first tenth of a second, so half a second is long enough for a wrong
    // one to appear.
    h.Run(0.5);
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Panel()->MyItem->gameObject()->activeSelf());
    EXPECT_EQ(Panel()->MyItem->rankShow->text(), c.ownText);
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    // Lets the cleared panel go before the next case, whose wait would otherwise be satisfied by
    // the old one.
    h.Step(kFrame, 2);
  }
}

TEST_F(PlatformList, RowsStartAfterAFiftiethOfASecondAndComeOnePerTwoHundredths) {
  SetProgress(0, 5);
  List(3);
  OpenList();
  // Frames of 1/80 s from the panel's first frame: a row every 0.02 s is one every second frame.
  std::vector<size_t> counts;
  // Fourteen frames cover 0.175 s. Even if the first row comes at index 5, the third is due at
  // index 9, so the lookups below stay inside the list.
  for (int i = 0; i < 14; ++i) {
    h.Step(0.0125f, 1);
    counts.push_back(Rows().size());
  }
  // Never more than one a frame; the first at 0.05 s, then every 0.02 s.
  EXPECT_EQ(counts.back(), 3u);
  size_t first = 0;
  while (first < counts.size() && counts[first] == 0) ++first;
  ASSERT_LT(first, counts.size());
  // The first row is due at 0.05 s, the fourth frame or index 3; the range allows for where the
  // panel's own clock begins.
  EXPECT_GE(first, 2u);
  EXPECT_LE(first, 5u);
  // A wait of 0.02 s is longer than one frame of 0.0125 s and shorter than two, so the count holds
  // for a frame and then grows: 1, 1, 2, 2, 3.
  EXPECT_EQ(counts[first + 1], 1u);
  EXPECT_EQ(counts[first + 2], 2u);
  EXPECT_EQ(counts[first + 3], 2u);
  EXPECT_EQ(counts[first + 4], 3u);
}

TEST_F(PlatformList, RowPicturesAreFetchedOnlyForRowsWithAnAddress) {
  testing_support::LoopbackServer server;
  // Atomic because the server answers on its own thread while the test reads the count.
  std::atomic<int> requests{0};
  server.server().Get("/p.png", [&](const httplib::Request&, httplib::Response& r) {
    ++requests;
    r.status = 404;
  });
  server.Start();
  SetProgress(0, 5);
  fake().allRankList = std::vector<RankListConfigItem>{Record(1, "a", 3, server.Url("/p.png")), Record(2, "b", 2, "")};
  OpenList();
  // The size is checked before the first row is touched. An empty `uwr` means that row has
  // finished with its request, so the failure has been handled.
  h.StepUntil([&] { return Rows().size() == 2 && requests.load() == 1 && !Rows()[0]->uwr; }, 5);
  // Extra time in which a retry, or a request for the row without an address, would raise the
  // count.
  h.Run(0.3);
  EXPECT_EQ(requests.load(), 1);
  EXPECT_TRUE(h.log().Contains("rank picture " + server.Url("/p.png")));
  // The failed row keeps the template's picture.
  ASSERT_TRUE(Rows()[0]->playerIcon->sprite);
  EXPECT_EQ(Rows()[0]->playerIcon->sprite->name, "tx-zhujue");
}

}  // namespace
}  // namespace ranking_test
