// The world ranking panel: its start, its rows and own row, the tabs without a friend board,
// the avatars, the reward, share and authorisation buttons, the entry button and the uploader.
#include "RankingWorld.h"

#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "data/Level.h"
#include "data/Setup.h"
#include "data/Share.h"
#include "engine/platform/Files.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/TapGroup.h"
#include "panels/ranking/UIRankBtn.h"
#include "panels/ranking/UIWxRankItem.h"
#include "panels/ranking/UIWxRankMgr.h"
#include "panels/ranking/UIWxRankPanel.h"
#include "support/LoopbackServer.h"

namespace ranking_test {
namespace {

// Shared access to the open panel and its rows. Lookups are repeated on each call because the
// tests close, reopen and rebuild these objects, and a kept pointer would go stale.
class WorldRanking : public RankingWorld {
 protected:
  UIWxRankPanel* Panel() {
    engine::GameObject* p = Obj(kRankPanel);
    return p ? p->GetComponent<UIWxRankPanel>() : nullptr;
  }
  std::vector<UIWxRankItem*> Rows() {
    std::vector<UIWxRankItem*> out;
    engine::GameObject* parent = Panel() ? Panel()->RowParent() : nullptr;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) {
      engine::GameObject* c = parent->GetChild(i);
      // Replaced rows may still hang under the parent while their destruction is pending; counting
      // them would mix the old list with the new one.
      if (c->IsDestroyPending()) continue;
      if (auto* r = c->GetComponent<UIWxRankItem>()) out.push_back(r);
    }
    return out;
  }
  static std::string Txt(engine::Text* t) { return t ? t->text() : "<none>"; }
  static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
  static std::string SpriteName(engine::Image* img) { return img && img->sprite ? img->sprite->name : ""; }
  // Steps until every row of the answer is built.
  void BuildAll(size_t n) {
    // The row count alone is not enough, since rows of an earlier answer could satisfy it while
    // the new ones are still being built. The panel must be open, and a timeout is not reported
    // here, so callers check the count themselves.
    h.StepUntil([&] { return Rows().size() >= n && !Panel()->IsBuildingRows(); }, 3);
  }
  // Only prepares the next answer; nothing changes on screen until the panel opens or
  // StartLoadWorldRank is called. Leaving out `me` gives an answer without the player's own entry.
  void Board(std::vector<RankItemData> list, std::optional<RankItemData> me = std::nullopt) {
    fake().worldRank.list = std::move(list);
    fake().worldRank.me = std::move(me);
  }
};

// The answer is held back with Later, which splits the start in two: what the panel shows from
// local data while it waits, and what changes once FlushAnswers delivers the board. An empty
// nickname falls back to "woziji".
TEST_F(WorldRanking, TheStartDownloadsFillsTheOwnRowUploadsThenAsksForTheFriendBoard) {
  struct Case {
    std::string nick, shownName;
  };
  for (const Case& c : std::vector<Case>{{"", "woziji"}, {"侠客", "侠客"}}) {
    SCOPED_TRACE(c.shownName);
    fake().calls.clear();
    fake().nickName = c.nick;
    fake().rankAnswer = FakePlatform::RankAnswer::Later;
    SetProgress(1, 8);  // 7 + 50
    Board({Row(1, 90, "a")});
    Enter();
    ASSERT_NE(Open("UIWxRankPanel"), nullptr);
    // The whole journal is compared, so order matters and an extra noted call fails too. It is
    // cleared at the top of each pass because the fake lives through both.
    EXPECT_EQ(fake().calls,
              (std::vector<std::string>{"GetWorldRank", "GetPlayerNickName", "SetWorldRank", "IsHaveFriendRank"}));
    UIWxRankItem* me = Panel()->me;
    EXPECT_EQ(Txt(me->txtName), c.shownName);
    EXPECT_EQ(Txt(me->txtPower), "57");
    // Until the board answers, the player has no place and the own row shows the same text as a
    // rank beyond 9999, without a badge.
    EXPECT_EQ(Txt(me->txtRank), "9999+");
    EXPECT_FALSE(Shown(me->imgRank));
    EXPECT_TRUE(Panel()->loading->activeSelf());
    // An answer without the player's own entry keeps the placeholder.
    fake().FlushAnswers();
    EXPECT_FALSE(Panel()->loading->activeSelf());
    EXPECT_TRUE(Panel()->isLoadDataFinish);
    EXPECT_EQ(Txt(me->txtRank), "9999+");
    EXPECT_EQ(Txt(me->txtName), c.shownName);
    // Closes the panel so that the next pass opens a new one and runs the start again.
    Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
}

// With the time scale at 0 a delay on the game clock would never end, so rows that keep coming
// prove the builder uses unscaled time.
TEST_F(WorldRanking, RowsComeOnePerFrameOnUnscaledTimeAndTheOwnEntryFillsTheOwnRow) {
  Board({Row(1, 90, "a"), Row(2, 80, "b"), Row(3, 70, "c"), Row(4, 60, "d")}, Row(4, 60, "me"));
  Enter();
  engine::Time::SetTimeScale(0);
  ASSERT_NE(Open("UIWxRankPanel"), nullptr);
  // The first row came with the start's frame; then one more every frame (a frame is longer
  // than the 0.01 s between rows, and a stopped game clock does not hold them back).
  std::vector<size_t> counts{Rows().size()};
  // Four more frames give 1, 2, 3, 4, 4: the last sample shows that building stops when the list
  // is used up.
  for (int i = 0; i < 4; ++i) {
    h.Step(kFrame, 1);
    counts.push_back(Rows().size());
  }
  EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4, 4}));
  EXPECT_EQ(Txt(Panel()->me->txtRank), "4");
  EXPECT_EQ(Txt(Panel()->me->txtName), "me");
  EXPECT_EQ(Txt(Rows()[3]->txtPower), "60");
  engine::Time::SetTimeScale(1);
}

// The second list is shorter than the first, so a leftover row would show up as a third one. The
// empty answer and the None answer both leave the two rows standing, and None still counts as a
// finished load.
TEST_F(WorldRanking, ASecondDownloadReplacesTheRowsAndAnEmptyOneKeepsThem) {
  Board({Row(1, 90, "a"), Row(2, 80, "b"), Row(3, 70, "c")});
  Enter();
  ASSERT_NE(Open("UIWxRankPanel"), nullptr);
  BuildAll(3);
  Board({Row(1, 99, "x"), Row(2, 98, "y")});
  Panel()->StartLoadWorldRank();
  BuildAll(2);
  h.Step(kFrame, 2);
  ASSERT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Txt(Rows()[0]->txtName), "x");
  EXPECT_EQ(Txt(Rows()[1]->txtName), "y");
  // No rows at all: the list stays as it was.
  Board({});
  Panel()->StartLoadWorldRank();
  h.Step(kFrame, 3);
  EXPECT_EQ(Rows().size(), 2u);
  fake().rankAnswer = FakePlatform::RankAnswer::None;
  Panel()->StartLoadWorldRank();
  h.Step(kFrame, 3);
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_TRUE(Panel()->isLoadDataFinish);
}

// Ranks 1 to 3 show a badge in place of the text, the others the text in place of the badge. Rows
// are compared by index although rank 0 and rank 5 come after 10000, so the panel must keep the
// order of the answer and not sort it.
TEST_F(WorldRanking, RanksShowBadgesOrDigitsAndNamesFallBackToTheUnauthorisedText) {
  struct Case {
    int rank;
    std::string name;
    bool badge;
    std::string text, shownName;
  };
  const std::vector<Case> cases = {
      {1, "a", true, "", "a"},          {2, "b", true, "", "b"},         {3, "c", true, "", "c"},
      {4, "d", false, "4", "d"},        {9999, "e", false, "9999", "e"}, {10000, "f", false, "9999+", "f"},
      {0, "g", false, "9999+", "g"},    {5, "", false, "5", "no_shou_quan_player"},
  };
  std::vector<RankItemData> list;
  for (const auto& c : cases) list.push_back(Row(c.rank, 10, c.name));
  Board(list);
  Enter();
  ASSERT_NE(Open("UIWxRankPanel"), nullptr);
  BuildAll(cases.size());
  h.Step(kFrame, 3);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.rank);
    EXPECT_EQ(Shown(rows[i]->imgRank), c.badge);
    EXPECT_EQ(Shown(rows[i]->txtRank), !c.badge);
    // A badge row has its text object hidden, so what that text holds is not checked.
    if (c.badge) EXPECT_EQ(SpriteName(rows[i]->imgRank), "rank" + std::to_string(c.rank));
    else EXPECT_EQ(Txt(rows[i]->txtRank), c.text);
    EXPECT_EQ(Txt(rows[i]->txtName), c.shownName);
    // Names other players chose are never read as markup.
    EXPECT_FALSE(rows[i]->txtName->richText);
  }
}

// The tabs are faded out through their CanvasGroup and not switched off, so interactable and
// blocksRaycasts have to go false with the alpha; otherwise an invisible tab would still catch
// taps. The list then sits at 12 instead of -27, 39 units higher.
TEST_F(WorldRanking, WithoutAFriendBoardTheTabsAreInvisibleAndTheListMovesUp) {
  struct Case {
    bool board;
    float alpha, y;
  };
  for (const Case& c : std::vector<Case>{{false, 0, 12}, {true, 1, -27}}) {
    SCOPED_TRACE(c.board);
    fake().friendBoard = c.board;
    Enter();
    ASSERT_NE(Open("UIWxRankPanel"), nullptr);
    auto* fade = Panel()->tapGroup->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->alpha, c.alpha);
    EXPECT_EQ(fade->interactable, c.board);
    EXPECT_EQ(fade->blocksRaycasts, c.board);
    EXPECT_EQ(Child(kRankPanel, "AnimNode/RankView")->transform()->localPosition().y, c.y);
    // The world tab is the one selected first: the ranking consent is never recorded by opening.
    EXPECT_FALSE(PlayerData::GetDataForId<::Setup>(DataEnum::Setup).GetRankSq());
    EXPECT_EQ(fake().showWxRanks, 0);
    Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
}

// Serves the avatar addresses from a local server, with one real picture and one text body under a
// picture's name. The routes are registered before the server starts. The counter is atomic
// because the handler runs on a server thread while the test reads it.
class Avatars : public WorldRanking {
 protected:
  Avatars() {
    server.server().Get("/a.png", [this](const httplib::Request&, httplib::Response& r) {
      ++pictureRequests;
      r.set_content(*engine::ReadFile(testing_support::FixturePath("panels/AddressResources/Texture/System/3.png"),
                                      engine::FileKind::Asset),
                    "image/png");
    });
    server.server().Get("/text.png", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("not a picture", "text/plain");
    });
    server.Start();
  }
  testing_support::LoopbackServer server;
  std::atomic<int> pictureRequests{0};
};

// The picture is cached under the user id, so the second board with the same "u1" finds it there.
// The request count staying at 1 is what proves that no second download took place.
TEST_F(Avatars, ADownloadFillsTheCacheAndACachedUserShowsWithoutOne) {
  Board({Row(1, 90, "a", "u1", server.Url("/a.png"))});
  Enter();
  ASSERT_NE(Open("UIWxRankPanel"), nullptr);
  BuildAll(1);
  // A filled cache is the sign that the download is done; the row gets one more frame to show the
  // picture.
  ASSERT_TRUE(h.StepUntil([&] { return ranks().GetPlayerAvatar("u1") != nullptr; }));
  h.Step(kFrame, 1);
  UIWxRankItem* row = Rows()[0];
  EXPECT_EQ(row->imgAvatar->sprite, ranks().GetPlayerAvatar("u1"));
  // 40 pixels wide, scaled to the 75 of the row.
  EXPECT_FLOAT_EQ(row->imgAvatar->transform()->localScale().x, 75.0f / 40.0f);
  EXPECT_EQ(pictureRequests.load(), 1);
  // A new download shows the cached picture at once and asks for nothing.
  Panel()->StartLoadWorldRank();
  BuildAll(1);
  h.Step(kFrame, 5);
  ASSERT_EQ(Rows().size(), 1u);
  EXPECT_EQ(Rows()[0]->imgAvatar->sprite, ranks().GetPlayerAvatar("u1"));
  EXPECT_EQ(pictureRequests.load(), 1);
}

// Three ways to fail: an address with no route, a body that is no picture, and a file address. The
// last one points at a perfectly good picture, so it is the kind of address that is refused. None
// of them may leave an entry in the avatar cache.
TEST_F(Avatars, AFailedOrForeignDownloadKeepsTheDefaultPicture) {
  const std::vector<std::string> addresses = {server.Url("/missing.png"), server.Url("/text.png"),
                                              "file://" + testing_support::FixturePath("panels/AddressResources/Texture/System/3.png").string()};
  std::vector<RankItemData> list;
  for (size_t i = 0; i < addresses.size(); ++i)
    list.push_back(Row(static_cast<int>(i) + 4, 10, "p", "u" + std::to_string(i), addresses[i]));
  Board(list);
  Enter();
  ASSERT_NE(Open("UIWxRankPanel"), nullptr);
  BuildAll(addresses.size());
  // A failed download leaves nothing to wait for, so the test lets time pass before it looks.
  h.Run(1.0);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), addresses.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(addresses[i]);
    EXPECT_EQ(SpriteName(rows[i]->imgAvatar), "tx-zhujue");
    EXPECT_EQ(ranks().GetPlayerAvatar("u" + std::to_string(i)), nullptr);
  }
}

// Both conditions have to hold, and each missing one has its own toast. In the first case the
// board has arrived but there is no full clear; in the second the clear is there but the board
// never comes.
TEST_F(WorldRanking, TheRewardButtonNeedsAFullClearAndTheDownload) {
  struct Case {
    int clears;
    FakePlatform::RankAnswer answer;
    std::string toast;
    bool opens;
  };
  const std::vector<Case> cases = {
      {0, FakePlatform::RankAnswer::AtOnce, "first_pass_lv_unlock_rank_reward_tip", false},
      {1, FakePlatform::RankAnswer::Never, "wx_rank_reward_not_enter_tip", false},
      {1, FakePlatform::RankAnswer::AtOnce, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toast);
    toasts.clear();
    SetProgress(c.clears, 3);
    fake().rankAnswer = c.answer;
    Enter();
    ASSERT_NE(Open("UIWxRankPanel"), nullptr);
    Panel()->OnRankRewardClick();
    h.Step(kFrame, 5);
    EXPECT_EQ(toasts, c.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.toast});
    EXPECT_EQ(Obj(kRewardPanel) != nullptr, c.opens);
    // The reward opens over the ranking, which stays.
    EXPECT_NE(Obj(kRankPanel), nullptr);
    // Clears the reward and the ranking together, so the next case does not find a panel of this
    // one.
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    h.Step(kFrame, 2);
  }
}

// The toast has to fall between 9.5 and 10.5 of run time and come once. It does not end the wait:
// the indicator stays and the load is not marked finished, which keeps the reward button shut.
TEST_F(WorldRanking, ABoardThatNeverComesKeepsTheIndicatorAndSaysTheNetworkIsBusy) {
  fake().rankAnswer = FakePlatform::RankAnswer::Never;
  Enter();
  ASSERT_NE(Open("UIWxRankPanel"), nullptr);
  h.Run(9.5);
  EXPECT_TRUE(toasts.empty());
  h.Run(1.0);
  EXPECT_EQ(toasts, std::vector<std::string>{"web_buzy"});
  EXPECT_TRUE(Panel()->loading->activeSelf());
  EXPECT_FALSE(Panel()->isLoadDataFinish);
}

TEST_F(WorldRanking, TheRewardDotIsClearedWhenSeen) {
  SetProgress(1, 1);
  // Set before the scene and the panel exist, so the dot is already lit when the panel first
  // shows.
  ranks()._Data.rewardRedLookState = true;
  Enter();
  ASSERT_NE(Open("UIWxRankPanel"), nullptr);
  // Found through Child, which reaches the dot whether or not it is showing.
  engine::GameObject* dot = Child(kRankPanel, "AnimNode/btnReward/RedPoint/Dot");
  ASSERT_NE(dot, nullptr);
  EXPECT_TRUE(dot->activeSelf());
  Panel()->MakeRedReward();
  EXPECT_FALSE(dot->activeSelf());
  EXPECT_FALSE(ranks()._Data.rewardRedLookState);
}

TEST_F(WorldRanking, SharingCountsTheShareAndToasts) {
  Enter();
  ASSERT_NE(Open("UIWxRankPanel"), nullptr);
  Share& share = PlayerData::GetDataForId<Share>(DataEnum::Share);
  // The count is compared with its value before the click, so the test does not depend on what the
  // share data starts with. No frame is stepped in between: count and toast follow within the
  // call.
  const int before = share.GetCnt();
  Panel()->Hanren();
  EXPECT_EQ(fake().shareRequests, 1);
  EXPECT_EQ(share.GetCnt(), before + 1);
  EXPECT_EQ(toasts, std::vector<std::string>{"fenxiangchenggong"});
}

// On success the authorisation panel closes and the ranking comes back. On failure both are gone,
// and without an answer the authorisation panel stays up alone.
TEST_F(WorldRanking, AuthorisationReopensTheRankingOnSuccessAndWaitsWithoutAnAnswer) {
  struct Case {
    RankPlatform::UserInfo answer;
    bool stays, rankingBack;
  };
  const std::vector<Case> cases = {
      {RankPlatform::UserInfo::Success, false, true},
      {RankPlatform::UserInfo::Fail, false, false},
      {RankPlatform::UserInfo::Never, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    fake().userInfo = c.answer;
    fake().shouquanGiven = false;
    Enter();
    ASSERT_NE(Open("UIWxRankPanel"), nullptr);
    EXPECT_TRUE(Panel()->shouquanBtn->activeSelf());
    Panel()->OnShouQuanClick();
    // Only the success case is expected to settle in this state, so the result of the wait is
    // ignored and the checks below decide for all three.
    h.StepUntil([&] { return Obj(kShouquan) == nullptr && Obj(kRankPanel) != nullptr; }, 1);
    h.Step(kFrame, 3);
    EXPECT_EQ(Obj(kShouquan) != nullptr, c.stays);
    EXPECT_EQ(Obj(kRankPanel) != nullptr, c.rankingBack);
    if (c.answer == RankPlatform::UserInfo::Success) {
      EXPECT_TRUE(h.log().Contains("授权 用户名：name  头像：https://example.invalid/a.png"));
    }
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    h.Step(kFrame, 2);
  }
}

// Level 1 as the current level means nothing is cleared yet and the button stays hidden; level 2
// means one cleared level and shows it.
TEST_F(WorldRanking, TheEntryShowsAfterTheFirstClearedLevelAndOpensWhatThePlatformAsks) {
  SetProgress(0, 1);
  Enter();
  engine::GameObject* btn = Child("Canvas", "R/rankBtn");
  ASSERT_NE(btn, nullptr);
  EXPECT_FALSE(btn->activeSelf());
  SetProgress(0, 2);
  // SetProgress does not notify the button, so the test asks it to look again.
  btn->GetComponent<UIRankBtn>()->CheckBtn();
  ASSERT_TRUE(btn->activeSelf());
  struct Case {
    SDKBass::RankType type;
    const char* opens;
    int platformScreens;
  };
  // The count of platform screens is not reset between passes, so the SDK case has to come last;
  // ahead of the others it would leave them a 1 where they expect 0.
  for (const Case& c : std::vector<Case>{{SDKBass::RankType::BI, kRankPanel, 0},
                                         {SDKBass::RankType::NoTrue, kAllPanel, 0},
                                         {SDKBass::RankType::SDK, nullptr, 1}}) {
    fake().rankType = c.type;
    ASSERT_TRUE(h.Tap("Canvas/R/rankBtn"));
    h.Step(kFrame, 5);
    if (c.opens) {
      EXPECT_NE(Obj(c.opens), nullptr);
    }
    EXPECT_EQ(fake().openRankUis, c.platformScreens);
    UIOpenPanelMgr::Instance()->ClearAllPanel();
    h.Step(kFrame, 2);
  }
}

// Two events 3.0 apart must give one upload. It comes between 4.9 and 5.1 after the first event,
// so the second neither restarts the wait, which would move it to about 8, nor adds an upload of
// its own.
TEST_F(WorldRanking, TheUploaderIsOffWithoutRankingsAndGivesOneUploadForABurst) {
  fake().canRank = false;
  Enter();
  ASSERT_NE(UIWxRankMgr::Instance(), nullptr);
  EXPECT_FALSE(UIWxRankMgr::Instance()->gameObject()->activeSelf());
  fake().canRank = true;
  // The scene is loaded again because the uploader of the first load is switched off; the new one
  // starts with rankings allowed.
  Enter();
  ASSERT_NE(UIWxRankMgr::Instance(), nullptr);
  // Drops uploads noted while the scene started, so only those caused by the events are counted.
  fake().rankUploads.clear();
  EventManager::Instance().EventTrigger(CV_EventType::FlushLevel);
  h.Run(3.0);
  EventManager::Instance().EventTrigger(CV_EventType::FlushLevel);
  h.Run(1.9);
  EXPECT_TRUE(fake().rankUploads.empty());
  h.Run(0.2);
  EXPECT_EQ(fake().rankUploads, std::vector<std::string>{"SetWorldRank"});
  // Runs well past the point where a separate upload for the second event would have been due.
  h.Run(5.0);
  EXPECT_EQ(fake().rankUploads.size(), 1u);
}

}  // namespace
}  // namespace ranking_test
