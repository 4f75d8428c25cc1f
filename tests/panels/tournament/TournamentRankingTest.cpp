// The tournament ranking panel: the order of its requests, the cards and rows of a download,
// the own row, the reward entry and the day change.
#include "LeagueWorld.h"

#include "core/EventManager.h"
#include "core/UIOpenPanelMgr.h"
#include "data/PlayerRank.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "panels/ranking/UIWxRankItem.h"
#include "panels/tournament/UIWuLinDaHuiRankItem.h"
#include "panels/tournament/UIWuLinDaHuiRankPanel.h"
#include "panels/tournament/WuLinDaHuiBtn.h"

namespace league_test {
namespace {

constexpr const char* kName = "UIWuLinDaHuiRankPanel";

// Drives the ranking panel through the fake platform. A test fills the download, opens the panel,
// lets its chain of requests run, and then inspects cards, rows and the reward entry.
class TournamentRanking : public LeagueWorld {
 protected:
  TournamentRanking() {
    SetClock(2026, 12, 28, 10);  // a Monday
    SetProgress(1, 3);
    // Lets the journal show when the clean check happened. The platform asks this at each request
    // until it first answers true, so the note stands before the request that follows the check.
    fake().cleaned = [this] { return !tournament().IsNeedCheckClean(); };
  }
  UIWuLinDaHuiRankPanel* Panel() {
    engine::GameObject* p = Obj(PanelPath(kName));
    return p ? p->GetComponent<UIWuLinDaHuiRankPanel>() : nullptr;
  }
  // Enters the scene again on each call, so a test can open the panel repeatedly. The ranking must
  // be set beforehand, because the platform copies it when the read is requested, not when it is
  // answered.
  UIWuLinDaHuiRankPanel* OpenPanel(bool blur = true) {
    Enter();
    Open(kName, blur);
    return Panel();
  }
  // `n` entries ranked 1..n with falling scores, and the player's own entry at `me` (0: none).
  void Ranking(int n, int me = 0) {
    RankData r;
    // The score follows from the place, so entry 8 has 1000 - 8 = 992. The user ids u1, u2 and so
    // on are what the picture cache is keyed by.
    for (int i = 1; i <= n; ++i) r.list.push_back(Row(i, 1000 - i, "p" + std::to_string(i), "u" + std::to_string(i)));
    // The score of 7 matches no generated row, so the own row cannot be mistaken for a copy of a
    // list entry.
    if (me) r.me = Row(me, 7, "me", "u-me");
    fake().wuLinRank = r;
  }
  std::vector<UIWuLinDaHuiRankItem*> Rows() {
    std::vector<UIWuLinDaHuiRankItem*> out;
    engine::GameObject* parent = Panel()->RowParent();
    // The row parent may hold other children or rows about to be destroyed; only live objects with
    // the row component are collected, in child order.
    for (int i = 0; i < parent->childCount(); ++i)
      if (auto* row = parent->GetChild(i)->GetComponent<UIWuLinDaHuiRankItem>())
        if (!parent->GetChild(i)->IsDestroyPending()) out.push_back(row);
    return out;
  }
  // Needed before comparing the full list, since rows are still being added after the panel has
  // opened.
  void BuildAll() { h.StepUntil([&] { return !Panel()->IsBuildingRows(); }, 3); }
  engine::GameObject* Entry() { return Panel()->rewardEnter.get(); }
  engine::GameObject* LockTip() { return Child(PanelPath(kName), "AnimNode/rewardEnter/RankRewardEnter/lockTip"); }
};

TEST_F(TournamentRanking, AsksTheTimeThenCleansThenUploadsThenReads) {
  fake().timeHow = LeaguePlatform::How::Later;
  Ranking(5, 4);
  ASSERT_NE(OpenPanel(), nullptr);
  EXPECT_EQ(fake().journal, (std::vector<std::string>{"time"}));
  // No reward entry before the server's clock answered.
  EXPECT_FALSE(Entry()->activeSelf());
  // The check must wait for the server's clock, so it is still pending while the time request is
  // held.
  EXPECT_TRUE(tournament().IsNeedCheckClean());
  fake().Release("time");
  Frames(1);
  // Uploads and reads are answered at once, so releasing the time runs the rest of the chain.
  // "CheckClean" before the upload proves that the check ran before the score was sent.
  EXPECT_EQ(fake().journal, (std::vector<std::string>{"time", "CheckClean", "upload wulin keep", "read wulin 1-100"}));
  EXPECT_TRUE(Entry()->activeSelf());
  EXPECT_TRUE(Panel()->isLoadDataFinish);
  EXPECT_FALSE(Panel()->loading->activeSelf());
}

TEST_F(TournamentRanking, EachChainStopsWhereItsAnswerIsMissing) {
  struct Case {
    const char* what;
    LeaguePlatform::How time, upload, read;
    std::vector<std::string> journal;
    bool entry, loading;
  };
  using H = LeaguePlatform::How;
  // Each case withholds one answer and expects the journal to end at that request. The entry
  // appears once the time is known, and loading is visible only while the read itself is
  // outstanding, so a missing upload leaves it hidden.
  const std::vector<Case> cases = {
      {"no time answer", H::Never, H::AtOnce, H::AtOnce, {"time"}, false, false},
      {"no upload answer", H::AtOnce, H::Never, H::AtOnce, {"time", "upload wulin keep"}, true, false},
      {"no ranking answer", H::AtOnce, H::AtOnce, H::Never, {"time", "upload wulin keep", "read wulin 1-100"}, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake().journal.clear();
    fake().timeHow = c.time;
    fake().uploadHow = c.upload;
    fake().readHow = c.read;
    // The state sits in the player data and survives the previous case, so it is set again before
    // each opening.
    tournament().SetNeedCheckState(true);
    // The same platform serves all the cases and would note "CheckClean" only in the first that
    // reached it, so the note is switched off to keep the journals comparable.
    fake().cleaned = nullptr;
    Ranking(5);
    ASSERT_NE(OpenPanel(), nullptr);
    Frames(3);
    EXPECT_EQ(fake().journal, c.journal);
    // The check depends only on the time answer; a missing upload or ranking does not hold it
    // back.
    EXPECT_EQ(tournament().IsNeedCheckClean(), c.time == H::Never);
    EXPECT_EQ(Entry()->activeSelf(), c.entry);
    EXPECT_EQ(Panel()->loading->activeSelf(), c.loading);
    EXPECT_FALSE(Panel()->isLoadDataFinish);
    // A visible entry still refuses to open until the ranking has been downloaded, and says so
    // with a toast.
    if (c.entry) {
      toasts.clear();
      Tap(PanelPath(kName) + "/AnimNode/rewardEnter/RankRewardEnter");
      EXPECT_EQ(toasts, (std::vector<std::string>{"wx_rank_reward_not_enter_tip"}));
    }
    Panel()->DeleteMy();
    Frames(2);
  }
}

TEST_F(TournamentRanking, TheFirstThreeFillTheCardsAndTheRestBecomeRows) {
  struct Case {
    int entries;
    bool emptyFlag;
    std::vector<std::string> rowNames;
    std::vector<std::string> cardNames;
  };
  // The empty flag speaks about the rows below the cards, not about the download. With three
  // entries all the cards are filled, yet no row remains and the flag stays on. Cards without an
  // entry show the placeholder text.
  const std::vector<Case> cases = {
      {0, true, {}, {"xu_wei_yi_dai", "xu_wei_yi_dai", "xu_wei_yi_dai"}},
      {2, true, {}, {"p1", "p2", "xu_wei_yi_dai"}},
      {3, true, {}, {"p1", "p2", "p3"}},
      {4, false, {"p4"}, {"p1", "p2", "p3"}},
      {6, false, {"p4", "p5", "p6"}, {"p1", "p2", "p3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    Ranking(c.entries);
    ASSERT_NE(OpenPanel(), nullptr);
    BuildAll();
    Frames(2);
    EXPECT_EQ(Panel()->emptyFlag->activeSelf(), c.emptyFlag);
    std::vector<std::string> names;
    for (auto* row : Rows()) names.push_back(row->txtName->text());
    EXPECT_EQ(names, c.rowNames);
    std::vector<std::string> cards;
    for (auto& card : Panel()->frontRankItems) cards.push_back(card->txtName->text());
    EXPECT_EQ(cards, c.cardNames);
    Panel()->DeleteMy();
    Frames(2);
  }
}

TEST_F(TournamentRanking, RowsComeOnePerFrameFromTheFourthEntry) {
  Ranking(8);
  ASSERT_NE(OpenPanel(), nullptr);
  size_t last = Rows().size();
  // Eight entries leave 8 - 3 = 5 rows, so eight frames are more than enough to build them all.
  for (int frame = 0; frame < 8; ++frame) {
    Frames(1);
    const size_t now = Rows().size();
    // Only an upper bound is checked, because a frame may add nothing; the total is checked after
    // the loop.
    EXPECT_LE(now, last + 1);
    last = now;
  }
  ASSERT_EQ(Rows().size(), 5u);
  EXPECT_EQ(Rows().front()->txtRank->text(), "4");
  EXPECT_EQ(Rows().back()->txtCnt->text(), "992");
}

TEST_F(TournamentRanking, TheOwnRankReadsAsTextOrBadge) {
  struct Case {
    int me;  // 0: the download has no own entry
    int64_t rank;
    bool badge;
    const char* text;
    const char* score;
  };
  // Rank 9999 is still printed as a number, while 0 and 12000 both become "9999+". Rank 2 shows a
  // badge in place of text. The dashes for the score appear only when there is no own entry at
  // all, not when its rank is 0.
  const std::vector<Case> cases = {
      {1, 0, false, "9999+", "7"},   {1, 12000, false, "9999+", "7"}, {1, 2, true, "", "7"},
      {1, 9999, false, "9999", "7"}, {1, 57, false, "57", "7"},       {0, 0, false, "9999+", "----"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    Ranking(5);
    // Set directly because Ranking takes 0 to mean no own entry, and so could not produce an entry
    // whose rank is 0.
    if (c.me) fake().wuLinRank.me = Row(static_cast<int>(c.rank), 7, "me");
    ASSERT_NE(OpenPanel(), nullptr);
    Frames(2);
    UIWuLinDaHuiRankItem* me = Panel()->me;
    EXPECT_EQ(me->imgRank->gameObject()->activeSelf(), c.badge);
    EXPECT_EQ(me->txtRank->gameObject()->activeSelf(), !c.badge);
    if (c.badge) {
      ASSERT_TRUE(me->imgRank->sprite);
      EXPECT_EQ(me->imgRank->sprite->name, "rank2");
    } else {
      EXPECT_EQ(me->txtRank->text(), c.text);
    }
    EXPECT_EQ(me->txtCnt->text(), c.score);
    Panel()->DeleteMy();
    Frames(2);
  }
}

TEST_F(TournamentRanking, TheOwnRowShowsThePlayersNameAndOwnPicture) {
  struct Case {
    std::string nick;
    const char* shown;
  };
  const std::vector<Case> cases = {{"", "woziji"}, {"<b>侠客</b>", "<b>侠客</b>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    fake().nickName = c.nick;
    Ranking(4);
    // The downloaded own entry names the fourth row's user, whose picture is in the cache of
    // ranked users.
    fake().wuLinRank.list[3].info.avatar = "https://example.invalid/u4.png";
    // Copied after the avatar is set, so the own entry and the fourth row share user id and
    // picture address. Any difference between them on screen comes from how the own row is filled.
    fake().wuLinRank.me = fake().wuLinRank.list[3];
    auto cached = engine::Sprite::Placeholder("cached-u4");
    PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank).SetPlayerAvatar("u4", cached);
    ASSERT_NE(OpenPanel(), nullptr);
    BuildAll();
    Frames(2);
    UIWuLinDaHuiRankItem* me = Panel()->me;
    // The name comes from the platform and not from the downloaded "p4"; an empty one falls back
    // to "woziji". Rich text is off, so tags typed into a nickname appear as plain characters.
    EXPECT_EQ(me->txtName->text(), c.shown);
    EXPECT_FALSE(me->txtName->richText);
    ASSERT_TRUE(me->imgAvatar->sprite);
    EXPECT_EQ(me->imgAvatar->sprite->name, "tx-zhujue");
    EXPECT_EQ(me->imgAvatar->rectTransform()->sizeDelta, me->avatarSize);
    // The row of the same user takes the cached picture; the own row never does.
    ASSERT_EQ(Rows().size(), 1u);
    // Four entries leave exactly one row after the three cards, and it is the row of user u4.
    ASSERT_TRUE(Rows()[0]->imgAvatar->sprite);
    EXPECT_EQ(Rows()[0]->imgAvatar->sprite->name, "cached-u4");
    EXPECT_FALSE(Rows()[0]->txtName->richText);
    Panel()->DeleteMy();
    Frames(2);
  }
}

TEST_F(TournamentRanking, BeforeTheFirstFullClearTheEntryIsGreyAndToasts) {
  // Overrides the single full clear set by the constructor; the level stays the same, so only the
  // clear decides the lock.
  SetProgress(0, 3);
  Ranking(4);
  ASSERT_NE(OpenPanel(), nullptr);
  Frames(2);
  auto* img = Child(PanelPath(kName), "AnimNode/rewardEnter/RankRewardEnter")->GetComponent<engine::Image>();
  EXPECT_EQ(img->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(LockTip()->activeSelf());
  // The grey entry still takes taps: it answers with the unlock toast and opens no panel.
  Tap(PanelPath(kName) + "/AnimNode/rewardEnter/RankRewardEnter");
  EXPECT_EQ(toasts, (std::vector<std::string>{"first_pass_lv_unlock_rank_reward_tip"}));
  EXPECT_EQ(OpenCount("UIWuLinDaHuiRankRewardPanel"), 0);
}

TEST_F(TournamentRanking, AfterTheDownloadTheEntryClearsItsDotAndOpensTheReward) {
  Ranking(4, 2);
  ASSERT_NE(OpenPanel(), nullptr);
  Frames(2);
  auto* img = Child(PanelPath(kName), "AnimNode/rewardEnter/RankRewardEnter")->GetComponent<engine::Image>();
  EXPECT_EQ(img->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(LockTip()->activeSelf());
  // Monday is the reward day of the fixture: the dot is lit until the entry is opened.
  engine::GameObject* dot = Child(PanelPath(kName), "AnimNode/rewardEnter/RedPoint/Dot");
  EXPECT_TRUE(dot->activeSelf());
  Tap(PanelPath(kName) + "/AnimNode/rewardEnter/RankRewardEnter");
  h.StepUntil([&] { return OpenCount("UIWuLinDaHuiRankRewardPanel") == 1; }, 3);
  EXPECT_TRUE(toasts.empty());
  // Opening the reward also switches isCanRedLook off in the tournament data, so the dot's state
  // is kept outside the panel.
  EXPECT_FALSE(dot->activeSelf());
  EXPECT_FALSE(tournament()._Data.isCanRedLook);
  EXPECT_EQ(OpenCount("UIWuLinDaHuiRankRewardPanel"), 1);
  EXPECT_EQ(OpenCount(kName), 1);
  // Over the ranking, without a second backdrop.
  EXPECT_EQ(OpenCount("UIGrabPassPanel"), 1);
}

TEST_F(TournamentRanking, TheDayChangeOpensThePanelAnewInOneFrame) {
  for (bool blur : {true, false}) {
    SCOPED_TRACE(blur ? "over a backdrop" : "without a backdrop");
    Ranking(4);
    ASSERT_NE(OpenPanel(blur), nullptr);
    Frames(2);
    // The new panel has the same name and path as the old one. This reference turns false when the
    // old one is destroyed, which is how the two are told apart.
    engine::Ref<UIWuLinDaHuiRankPanel> before(Panel());
    // The opening above has already used up the platform's single "CheckClean" note, so the second
    // start is expected to journal only its three requests.
    fake().journal.clear();
    EventManager::Instance().EventTrigger(CV_EventType::WuLinDaHuiNextDay);
    h.StepUntil([&] { return !before && Panel() != nullptr; }, 3);
    Frames(2);
    EXPECT_FALSE(before);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(OpenCount(kName), 1);
    // One backdrop is expected in both rounds, so a panel first opened without one comes back over
    // one.
    EXPECT_EQ(OpenCount("UIGrabPassPanel"), 1);
    // The new panel ran its whole start again.
    EXPECT_EQ(fake().journal, (std::vector<std::string>{"time", "upload wulin keep", "read wulin 1-100"}));
    Panel()->DeleteMy();
    Frames(2);
    // Removes what the manager still holds after the panel is gone, so that the next round counts
    // its panels and backdrops from nothing.
    if (UIOpenPanelMgr* panels = UIOpenPanelMgr::Instance()) panels->ClearAllPanel();
    Frames(2);
  }
}

TEST_F(TournamentRanking, TheEntryButtonShowsOnceALevelIsPassed) {
  struct Case {
    int clears, curLevel;
    bool shown;
  };
  // The button is hidden only at level 1 with no full clear. A clear shows it even at level 1,
  // since a new run starts there again.
  for (const auto& c : std::vector<Case>{{0, 1, false}, {0, 2, true}, {1, 1, true}}) {
    SetProgress(c.clears, c.curLevel);
    Enter();
    // Child is used because the button may be inactive, and it has to be found in order to check
    // that it is hidden.
    auto* btn = Child("Canvas/R", "WuLinDaHuiBtn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->activeSelf(), c.shown) << c.clears << " " << c.curLevel;
    // The main screen asks again when the level changes.
    SetProgress(0, c.shown ? 1 : 2);
    // The progress was changed to the opposite case without any event, so the button shows the new
    // state only after this call.
    btn->GetComponent<WuLinDaHuiBtn>()->CheckBtn();
    EXPECT_EQ(btn->activeSelf(), !c.shown);
  }
}

}  // namespace
}  // namespace league_test
