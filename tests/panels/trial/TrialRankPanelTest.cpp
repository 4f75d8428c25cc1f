// The trial damage ranking: title and upload order by day, the own row before and after the
// download, rank texts, rows one per frame on unscaled time, the reward entry, its lock and
// the authorisation button.
#include "TrialRankWorld.h"

#include "data/PlayerRank.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "panels/trial/UIZJShiLianRankItem.h"
#include "panels/trial/UIZJShiLianRankPanel.h"
#include "panels/trial/UIZJShiLianRankRewardPanel.h"

namespace trialrank_test {
namespace {

// Each helper looks the panel or its rows up again, so a test never works with a panel that
// DeleteMy has taken away.
class TrialRankPanel : public TrialRankWorld {
 protected:
  UIZJShiLianRankPanel* Panel() {
    engine::GameObject* p = Obj(kRankPanel);
    return p ? p->GetComponent<UIZJShiLianRankPanel>() : nullptr;
  }
  // Opening already sends the upload and the read, so the clock, the stored board and the answer
  // mode must be set before this call. Returns null if the panel did not come up, which is why the
  // tests assert on it first.
  UIZJShiLianRankPanel* OpenRanking(int bossId = kJianZun) {
    Enter();
    OpenWithBoss(UIZJShiLianRankPanel::kName, bossId);
    return Panel();
  }
  // The rows built under the list, in order.
  std::vector<UIZJShiLianRankItem*> Rows() {
    // Children without the row component are skipped, and a missing panel or row parent gives an
    // empty list instead of a crash.
    std::vector<UIZJShiLianRankItem*> out;
    engine::GameObject* parent = Panel() ? Panel()->RowParent() : nullptr;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i)
      if (auto* item = parent->GetChild(i)->GetComponent<UIZJShiLianRankItem>()) out.push_back(item);
    return out;
  }
  // Steps until the rows stop coming (unscaled frames of 0.02 s).
  void BuildAll() {
    // The limit of 400 frames, 8 s in total, ends the wait if building never stops; the row count
    // checked by the caller then fails. The panel must be open, since it is used without a null
    // check.
    for (int i = 0; i < 400 && Panel()->IsBuildingRows(); ++i) h.Step(0.02f, 1);
    h.Step(kFrame, 1);
  }
  // The path of the own row, used as the root for TextOf and Shown, so that the names below it
  // stay short.
  static std::string Me() { return std::string(kRankPanel) + "/AnimNode/me"; }
};

struct DayCase {
  const char* name;
  int day;  // of December 2026: 28 is a Monday
  int bossId;
  std::vector<std::string> calls;
};

TEST_F(TrialRankPanel, TitleNamesTheBossAndOnlyTheBossDayUploadsBeforeTheRead) {
  // 28 December is a Monday and 30 December a Wednesday. On the boss's own day the upload has to
  // come before the read, so that the list read back can hold the new score; on another day only
  // the read goes out.
  const std::vector<DayCase> cases = {
      {"剑尊 on its Monday", 28, kJianZun, {"upload 10010", "read 10010 1-100"}},
      {"剑尊 on Tuesday", 29, kJianZun, {"read 10010 1-100"}},
      {"刀尊 on its Wednesday", 30, kDaoZun, {"upload 20010", "read 20010 1-100"}},
      {"刀尊 on Monday", 28, kDaoZun, {"read 20010 1-100"}},
  };
  for (const DayCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock(2026, 12, c.day, 10);
    // The fake keeps its calls from one case to the next. Cleared here, the list compared below is
    // the full sequence of this opening, so an extra upload fails as well as a missing one.
    fake().calls.clear();
    fake().shiLianRanks[c.bossId] = Board(2, 5);
    ASSERT_NE(OpenRanking(c.bossId), nullptr);
    EXPECT_EQ(fake().calls, c.calls);
    const std::string name = c.bossId == kJianZun ? "剑尊" : "刀尊";
    // The expected title is the key, a space and the boss name, so a title built for the wrong
    // boss fails.
    EXPECT_EQ(TextOf(kRankPanel, "AnimNode/txtTitle"), "boss_hurt_rank_desc " + name);
    EXPECT_EQ(TextOf(kRankPanel, "AnimNode/txtTip"), "hurt_rank_time_update");
    EXPECT_EQ(Panel()->bossId, c.bossId);
    // The old panel has to be gone before the next case: OpenWithBoss waits until an object exists
    // at the path, and a leftover panel would satisfy it at once.
    Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
}

// One answer of the server and what the own row then shows. The nickname matters only where the
// placeholder is still on show.
struct OwnRowCase {
  const char* name;
  FakePlatform::RankAnswer answer;
  RankData board;
  std::string nick;
  std::string rank, score, shownName;
  bool loading;
};

TEST_F(TrialRankPanel, TheOwnRowShowsThePlaceholderUntilTheServerSaysOtherwise) {
  // Three states look alike but differ. With no answer, no ranking or an empty list the row keeps
  // "999+" and "----", even though the empty list carries an own rank of 8. With a filled list the
  // own row counts: rank 120 is written out and rank 12000 becomes "9999+". A filled list without
  // an own row gives "--" in the three texts.
  const std::vector<OwnRowCase> cases = {
      {"never answered, with a nickname", FakePlatform::RankAnswer::Never, {}, "侠客", "999+", "----", "侠客", true},
      {"never answered, no nickname", FakePlatform::RankAnswer::Never, {}, "", "999+", "----", "woziji", true},
      {"no ranking at all", FakePlatform::RankAnswer::None, {}, "", "999+", "----", "woziji", false},
      {"an empty list with an own row", FakePlatform::RankAnswer::AtOnce, Board(0, 8), "", "999+", "----", "woziji", false},
      {"outside the list", FakePlatform::RankAnswer::AtOnce, Board(3, 120, 33), "", "120", "33", "me", false},
      {"far outside", FakePlatform::RankAnswer::AtOnce, Board(3, 12000, 2), "", "9999+", "2", "me", false},
      {"a list without an own row", FakePlatform::RankAnswer::AtOnce, Board(3, std::nullopt), "", "--", "--", "--", false},
  };
  for (const OwnRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock(2026, 12, 29, 10);
    // Set before opening, because the read goes out while the panel opens.
    fake().rankAnswer = c.answer;
    fake().shiLianRanks[kJianZun] = c.board;
    fake().nickName = c.nick;
    ASSERT_NE(OpenRanking(), nullptr);
    h.Step(kFrame, 2);
    EXPECT_EQ(TextOf(Me(), "txtRank"), c.rank);
    EXPECT_EQ(TextOf(Me(), "txtCnt"), c.score);
    EXPECT_EQ(TextOf(Me(), "txtName"), c.shownName);
    EXPECT_EQ(Shown(kRankPanel, "AnimNode/loading"), c.loading);
    // Finished means that an answer came, not that it held a ranking: the None case counts as
    // finished too and hides the loading sign.
    EXPECT_EQ(Panel()->isLoadDataFinish, c.answer != FakePlatform::RankAnswer::Never);
    Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
}

TEST_F(TrialRankPanel, ALateAnswerReplacesThePlaceholder) {
  SetClock(2026, 12, 29, 10);
  // The fake holds the answer back until FlushAnswers, so one opening shows the row both before
  // and after the download.
  fake().rankAnswer = FakePlatform::RankAnswer::Later;
  fake().shiLianRanks[kJianZun] = Board(2, 2, 950);
  ASSERT_NE(OpenRanking(), nullptr);
  EXPECT_EQ(TextOf(Me(), "txtRank"), "999+");
  EXPECT_TRUE(Shown(kRankPanel, "AnimNode/loading"));
  fake().FlushAnswers();
  h.Step(kFrame, 1);
  EXPECT_FALSE(Shown(kRankPanel, "AnimNode/loading"));
  // Rank 2 is among the first three, so the badge replaces the text that held "999+" a moment ago.
  // Both objects are checked because a missed switch would leave them on top of each other.
  EXPECT_TRUE(Shown(Me(), "imgRank"));
  EXPECT_FALSE(Shown(Me(), "txtRank"));
  EXPECT_EQ(TextOf(Me(), "txtCnt"), "950");
  // The answer is the module's stored ranking, kept with its boss.
  EXPECT_EQ(trial().player100ShiLianRankBossId, kJianZun);
}

struct RankTextCase {
  int rank;
  bool badge;
  std::string text;  // when no badge
};

TEST_F(TrialRankPanel, RowsWriteRanksAsBadgesDigitsOrTheCap) {
  // The edges of the three forms: 1 to 3 are badges, 4 to 9999 are digits, and 10000 upwards is
  // capped. Rank 0 is not a place and gets the cap text as well.
  const std::vector<RankTextCase> cases = {
      {0, false, "9999+"}, {1, true, ""}, {2, true, ""}, {3, true, ""},
      {4, false, "4"}, {9999, false, "9999"}, {10000, false, "9999+"}, {12000, false, "9999+"},
  };
  RankData board;
  // Score and name are derived from the rank, so rank 4 gives 41 and "r4" and a row filled from
  // the wrong entry shows. The ranks do not follow the list position: 12000 stands eighth, which
  // proves that the text comes from the data and not from the index.
  for (const auto& c : cases) board.list.push_back(Row(c.rank, c.rank * 10 + 1, "r" + std::to_string(c.rank)));
  SetClock(2026, 12, 29, 10);
  fake().shiLianRanks[kJianZun] = board;
  ASSERT_NE(OpenRanking(), nullptr);
  BuildAll();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("rank " + std::to_string(cases[i].rank));
    engine::GameObject* row = rows[i]->gameObject();
    // Badge and text exclude each other, so both are checked for each row.
    EXPECT_EQ(rows[i]->imgRank->gameObject()->activeSelf(), cases[i].badge);
    EXPECT_EQ(rows[i]->txtRank->gameObject()->activeSelf(), !cases[i].badge);
    if (!cases[i].badge) {
      EXPECT_EQ(rows[i]->txtRank->text(), cases[i].text);
    }
    EXPECT_EQ(rows[i]->txtCnt->text(), std::to_string(cases[i].rank * 10 + 1));
    EXPECT_EQ(rows[i]->txtName->text(), "r" + std::to_string(cases[i].rank));
    EXPECT_TRUE(row->activeSelf());
  }
  // Names show as typed, never as markup.
  EXPECT_FALSE(rows[0]->txtName->richText);
}

TEST_F(TrialRankPanel, ACachedPictureShowsAtItsOwnSizeScaledAndNoAddressShowsTheDefault) {
  auto picture = std::make_shared<engine::Sprite>();
  picture->name = "cached";
  // The size differs from the default's 75 x 65 in both directions, so a row that kept the default
  // size is noticed.
  picture->rect = engine::Rect{0, 0, 200, 100};
  // The picture is stored under the user id before the panel opens. The first row carries the same
  // id and therefore finds it.
  PlayerData::GetDataForId<PlayerRank>(DataEnum::PlayerRank).SetPlayerAvatar("u1", picture);
  RankData board;
  board.list.push_back(Row(1, 10, "with picture"));
  board.list.back().info.userId = "u1";
  board.list.back().info.avatar = "https://example.invalid/u1.png";
  board.list.push_back(Row(2, 9, "without"));
  SetClock(2026, 12, 29, 10);
  fake().shiLianRanks[kJianZun] = board;
  ASSERT_NE(OpenRanking(), nullptr);
  BuildAll();
  h.Step(kFrame, 3);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->imgAvatar->sprite, picture);
  EXPECT_FLOAT_EQ(rows[0]->imgAvatar->transform()->localScale().x, UIZJShiLianRankItem::kAvatarScale);
  EXPECT_EQ(rows[0]->imgAvatar->rectTransform()->sizeDelta, (engine::Vec2{200, 100})) << "at its own size";
  ASSERT_NE(rows[1]->imgAvatar->sprite, nullptr);
  EXPECT_NE(rows[1]->imgAvatar->sprite, picture);
  // The default picture keeps scale 1 and its fixed size; the avatar scale belongs to downloaded
  // pictures only.
  EXPECT_FLOAT_EQ(rows[1]->imgAvatar->transform()->localScale().x, 1.0f);
  EXPECT_EQ(rows[1]->imgAvatar->rectTransform()->sizeDelta, (engine::Vec2{75, 65}));
}

TEST_F(TrialRankPanel, RowsComeOnePerFrameInListOrderWhileTheGameStandsStill) {
  SetClock(2026, 12, 29, 10);
  fake().shiLianRanks[kJianZun] = Board(6, std::nullopt);
  ASSERT_NE(OpenRanking(), nullptr);
  // Stopped only after the panel is open. With scaled time at zero, rows can come only if the
  // build runs on unscaled time.
  engine::Time::SetTimeScale(0);
  size_t last = Rows().size();
  for (int frame = 0; frame < 30; ++frame) {
    // Frames far longer than the step still add one row each.
    h.Step(0.05f, 1);
    const size_t now = Rows().size();
    // At most one new row per frame, though a frame may bring none. The count of six after the
    // loop proves that the build did finish.
    EXPECT_LE(now, last + 1) << "frame " << frame;
    last = now;
  }
  // The time scale is static and not part of the panel, so it is put back before the assertion
  // that may end the test.
  engine::Time::SetTimeScale(1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->txtName->text(), "p" + std::to_string(i + 1));
}

TEST_F(TrialRankPanel, TheRewardEntryWaitsForTheDownloadThenOpensTheRewardOverTheRanking) {
  SetClock(2026, 12, 29, 10);
  // One full clear lifts the lock of the entry, which leaves the missing download as the reason
  // for the refusal below.
  SetFullClears(1);
  fake().rankAnswer = FakePlatform::RankAnswer::Later;
  fake().shiLianRanks[kJianZun] = Board(3, 2);
  ASSERT_NE(OpenRanking(), nullptr);
  ASSERT_TRUE(h.Tap(std::string(kRankPanel) + "/AnimNode/rewardEnter"));
  h.Step(kFrame, 5);
  EXPECT_EQ(toasts, (std::vector<std::string>{"wx_rank_reward_not_enter_tip"}));
  EXPECT_EQ(Obj(kRewardPanel), nullptr);

  fake().FlushAnswers();
  h.Step(kFrame, 1);
  ASSERT_TRUE(h.Tap(std::string(kRankPanel) + "/AnimNode/rewardEnter"));
  h.StepUntil([&] { return Obj(kRewardPanel) != nullptr; }, 3);
  ASSERT_NE(Obj(kRewardPanel), nullptr);
  h.Step(kFrame, 1);
  // The ranking hands its own boss on to the reward panel.
  EXPECT_EQ(Obj(kRewardPanel)->GetComponent<UIZJShiLianRankRewardPanel>()->bossId, kJianZun);
  EXPECT_NE(Obj(kRankPanel), nullptr) << "the ranking stays below the reward";
  // Still the one toast of the first tap, so the second tap opened the reward without a complaint.
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(TrialRankPanel, TheRewardEntryIsGreyAndLockedBeforeTheFirstFullClear) {
  struct Case {
    int clears;
    engine::Color color;
    bool lockTip;
  };
  // Zero clears is locked and one is enough; three shows that the lock asks for at least one and
  // not for exactly one.
  for (const Case& c : {Case{0, {0.5f, 0.5f, 0.5f, 1}, true}, Case{1, engine::Color::White(), false},
                        Case{3, engine::Color::White(), false}}) {
    SCOPED_TRACE(c.clears);
    SetClock(2026, 12, 29, 10);
    SetFullClears(c.clears);
    ASSERT_NE(OpenRanking(), nullptr);
    // The template runs the check once the panel has started.
    h.Step(kFrame, 2);
    auto* img = Child(kRankPanel, "AnimNode/rewardEnter")->GetComponent<engine::Image>();
    EXPECT_EQ(img->color, c.color);
    EXPECT_EQ(Shown(kRankPanel, "AnimNode/rewardEnter/lockTip"), c.lockTip);
    Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
}

TEST_F(TrialRankPanel, TheAuthorisationButtonShowsOnlyWithoutAuthorisationAndKeepsTheRanking) {
  for (bool given : {true, false}) {
    SCOPED_TRACE(given);
    SetClock(2026, 12, 29, 10);
    // Set before opening, since the button is checked right after it without a further step.
    fake().shouquanGiven = given;
    ASSERT_NE(OpenRanking(), nullptr);
    EXPECT_EQ(Shown(kRankPanel, "AnimNode/shouquanBtn"), !given);
    Panel()->DeleteMy();
    h.Step(kFrame, 2);
  }
  // The loop closed its last panel, so the tap needs a fresh one, again without authorisation.
  fake().shouquanGiven = false;
  ASSERT_NE(OpenRanking(), nullptr);
  ASSERT_TRUE(h.Tap(std::string(kRankPanel) + "/AnimNode/shouquanBtn"));
  h.StepUntil([&] { return Obj(kShouquan) != nullptr; }, 3);
  EXPECT_NE(Obj(kShouquan), nullptr);
  EXPECT_NE(Obj(kRankPanel), nullptr);
}

}  // namespace
}  // namespace trialrank_test
