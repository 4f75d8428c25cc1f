// The invitation entry, panel and preview badge over the fixture's two stages (stage 1 needs
// three invitees and pays 100 of item 12 and one 18001, stage 2 needs five and pays 30010).
#include "core/UIOpenPanelMgr.h"
#include "data/Currency.h"
#include "data/YaoQingReward.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "panels/invite/UIYaoqingAddin.h"
#include "panels/settings/SettingsWorld.h"
#include "ui/UIItemDetailPanel.h"

namespace settings_test {
namespace {

// Follows the invitation entry on the main screen into its panel, its payments and the preview
// badge, with a fake platform supplying the date, the invitee ids and the share results. Opening
// the panel asks for the ids; new ones count toward the stage after the last finished one, and the
// main button then pays the stage or shares an invitation. The number of finished stages and the
// ids already rewarded live in the invitation data, so tests set these and the fake's answers
// before they open the panel.
const std::string kPanel = "UIYaoQingRewardPanel";
const std::string kEntry = std::string(kEntries) + "/YaoQingBtn";

DateTime Day(int month, int day) { return DateTime(2026, month, day, 9, 0, 0); }

class Invitations : public SettingsWorld {
 protected:
  // An empty map leaves the fixture's tables as they are; a derived fixture can pass its own. The
  // date is the last day on which the entry shows, so Open works unless a test moves it.
  explicit Invitations(const std::map<std::string, std::string>& tables = {}) : SettingsWorld(tables) {
    fake().now = Day(3, 31);
  }
  YaoQingReward& invites() { return Module<YaoQingReward>(DataEnum::YaoQingReward); }
  // Writes the stored count directly, without a claim and so without any reward. A count of 1
  // makes stage 2 the current one.
  void Finished(int stages) { invites()._Data.alreadyFinishStage = stages; }
  std::string In(const std::string& child) { return PanelPath(kPanel) + "/Bg/" + child; }
  // Goes through the entry as a player would, so it fails where the entry is hidden, such as from
  // the cut-off day on or with both stages paid.
  void Open() {
    Enter();
    ASSERT_TRUE(TapEntry("YaoQingBtn"));
    ASSERT_TRUE(Shown(PanelPath(kPanel)));
  }
  float Fill() { return Obj(In("ProcessBar/Fill"))->GetComponent<engine::Image>()->fillAmount; }
};

TEST_F(Invitations, TheEntryShowsOnlyWhereOfferedBeforeTheCutOffWithAStageLeft) {
  struct Case {
    const char* name;
    DateTime today;
    bool offered;
    int finished;
    bool exists, shown;
  };
  const std::vector<Case> cases = {
      {"the day before the cut-off", Day(3, 31), true, 0, true, true},
      {"the cut-off day", Day(4, 1), true, 0, true, false},
      {"after the cut-off", Day(5, 2), true, 0, true, false},
      {"every stage paid", Day(3, 31), true, 2, true, false},
      {"a platform without invitations", Day(3, 31), false, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake().now = c.today;
    // Without the offer the entry is missing from the tree altogether, while the date and the
    // finished stages merely hide it. That is why existence and visibility are checked apart.
    fake().canYaoqing = c.offered;
    Finished(c.finished);
    Enter();
    engine::GameObject* entry = engine::GameObject::Find(std::string(kEntries));
    ASSERT_NE(entry, nullptr);
    // Searched from the parent, which also finds an entry that exists but is hidden, as the
    // cut-off cases need.
    engine::Transform* found = entry->transform()->Find("YaoQingBtn");
    EXPECT_EQ(found != nullptr, c.exists);
    EXPECT_EQ(Shown(kEntry), c.shown);
  }
}

TEST_F(Invitations, TheEntryHidesWhenEnabledAgainOnTheCutOffDay) {
  // Enabled again by itself, or with its container (another tab of the main screen and back).
  for (const std::string& toggled : {kEntry, std::string(kEntries)}) {
    SCOPED_TRACE(toggled);
    fake().now = Day(3, 31);
    Enter();
    ASSERT_TRUE(Shown(kEntry));
    engine::GameObject* obj = Obj(toggled);
    // The date moves on under an entry that is already visible. Switching it off and on has to
    // judge the date anew instead of bringing back the earlier state.
    fake().now = Day(4, 1);
    obj->SetActive(false);
    obj->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Shown(kEntry));
  }
}

TEST_F(Invitations, AStageShortOfInviteesShowsWhatIsMissing) {
  fake().invitees = {7};
  Open();
  EXPECT_EQ(TextOf(In("txtStage")), "stage 1");
  // The count is coloured while invitees are lacking and plain once the stage is complete, as in
  // 3/3.
  EXPECT_EQ(TextOf(In("txtProcess")), "<#f00000>1</color>/3");
  EXPECT_EQ(TextOf(In("txtReleaseYaoQingState")), "missing 2");
  EXPECT_EQ(TextOf(In("MainBtn/txtBtn")), "invite");
  EXPECT_FLOAT_EQ(Fill(), 1.0f / 3.0f);
  EXPECT_TRUE(Shown(In("txtNextStage")));
  EXPECT_TRUE(Shown(In("item1")));
  EXPECT_TRUE(Shown(In("item2")));
  EXPECT_FALSE(Shown(In("loading")));
}

TEST_F(Invitations, TheSecondStageHidesThePreviewAndAnEmptyRewardCell) {
  Finished(1);
  Open();
  EXPECT_EQ(TextOf(In("txtStage")), "stage 2");
  EXPECT_EQ(TextOf(In("txtProcess")), "<#f00000>0</color>/5");
  // Stage 2 is the last in the table, so there is no next stage to preview. It pays a single item,
  // which leaves the second cell without content.
  EXPECT_FALSE(Shown(In("txtNextStage")));
  EXPECT_TRUE(Shown(In("item1")));
  EXPECT_FALSE(Shown(In("item2")));
}

TEST_F(Invitations, RepeatedAndUsedInviteesCountOnce) {
  struct Case {
    const char* name;
    std::vector<int32_t> reported, used;
    std::string progress;
  };
  const std::vector<Case> cases = {
      {"one id twice", {5, 5}, {}, "<#f00000>1</color>/3"},
      {"an id already rewarded", {5, 6}, {6}, "<#f00000>1</color>/3"},
      {"three new ids", {4, 5, 6}, {}, "3/3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case stored before this case's used ids go in.
    invites().InitData();
    invites()._Data.alreadyRewardIDList = c.used;
    // The ids are held twice, in the stored list and in this lookup, and writing the list here
    // does not fill the lookup. For reports 5 and 6 with 6 used, just 5 counts and the progress is
    // 1/3.
    invites().knownIds = {c.used.begin(), c.used.end()};
    fake().invitees = c.reported;
    Open();
    EXPECT_EQ(TextOf(In("txtProcess")), c.progress);
    // The panel is removed so that the next Open builds one that asks the platform again.
    engine::GameObject::Destroy(Obj(PanelPath(kPanel)));
    Frames(2);
  }
}

TEST_F(Invitations, ACompleteStagePaysAndThePanelShowsTheNext) {
  fake().invitees = {1, 2, 3};
  Open();
  EXPECT_EQ(TextOf(In("txtProcess")), "3/3");
  EXPECT_EQ(TextOf(In("txtReleaseYaoQingState")), "missing 0");
  EXPECT_EQ(TextOf(In("MainBtn/txtBtn")), "claim");
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  const int64_t before = PlayerData::GetCurrency().GetValue(12);
  ASSERT_TRUE(TapIn(kPanel, "Bg/MainBtn"));
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(12), before + 100);
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(18001), 1);
  EXPECT_EQ(invites()._Data.alreadyFinishStage, 1);
  ASSERT_TRUE(Shown(PanelPath(kPanel)));
  EXPECT_EQ(TextOf(In("txtStage")), "stage 2");
  // The platform still reports the same three ids, but they were used up by the payment, so the
  // next stage starts from 0 and not from 3.
  EXPECT_EQ(TextOf(In("txtProcess")), "<#f00000>0</color>/5");
  EXPECT_EQ(fake().shareRequests, 0) << "a complete stage pays instead of inviting";
}

TEST_F(Invitations, PayingTheLastStageClosesThePanelAndHidesTheEntry) {
  Finished(1);
  fake().invitees = {1, 2, 3, 4, 5};
  Open();
  ASSERT_TRUE(TapIn(kPanel, "Bg/MainBtn"));
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(30010), 1);
  EXPECT_FALSE(Shown(PanelPath(kPanel)));
  // The entry hides on payment, without the main screen being entered again.
  EXPECT_FALSE(Shown(kEntry));
}

TEST_F(Invitations, APanelOpenedAfterTheLastStageClosesWithoutReadingTheTable) {
  Enter();
  // Set after entering, and the panel is then opened through the manager, because with both stages
  // finished the entry no longer leads there.
  Finished(2);
  // Drops the lines logged while entering, so an error found below comes from opening the panel.
  h.log().Clear();
  UIOpenPanelMgr::Instance()->OpenPanel(kPanel, nullptr);
  Frames(4);
  EXPECT_FALSE(Shown(PanelPath(kPanel)));
  EXPECT_EQ(fake().inviteRequests, 0);
  for (const auto& line : h.log().Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << "no row outside the table is read: " << line.text;
}

// A stage without invitees to wait for is complete at once, and nothing is divided by 0.
class FreeStage : public Invitations {
 protected:
  // Stage 1 needs nobody, and a second stage follows so that paying the first still leaves one to
  // show.
  FreeStage()
      : Invitations({{"yao_qing_reward_cf.json",
                      R"({"root":[{"id":1,"stage":1,"need_num":0,"item_id1":12,"item_count1":1,"item_id2":0,"item_count2":0},
                                  {"id":2,"stage":2,"need_num":2,"item_id1":30010,"item_count1":1,"item_id2":0,"item_count2":0}]})"}}) {}
};

TEST_F(FreeStage, ReadsComplete) {
  Open();
  EXPECT_EQ(TextOf(In("txtProcess")), "0/0");
  EXPECT_EQ(TextOf(In("txtReleaseYaoQingState")), "missing 0");
  EXPECT_EQ(TextOf(In("MainBtn/txtBtn")), "claim");
  // With 0 of 0 the bar reads full, a value that has to be chosen since the division has no
  // result.
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  ASSERT_TRUE(TapIn(kPanel, "Bg/MainBtn"));
  EXPECT_EQ(invites()._Data.alreadyFinishStage, 1);
  EXPECT_EQ(fake().shareRequests, 0);
}

TEST_F(Invitations, SharingToastsOnlyWhenTheShareSucceeds) {
  struct Case {
    FakePlatform::Answer answer;
    std::vector<std::string> toasts;
  };
  // No invitees are reported, so the main button shares instead of paying. The failed share must
  // stay silent.
  for (const Case& c : {Case{FakePlatform::Answer::AtOnce, {"shared"}}, Case{FakePlatform::Answer::Fail, {}}}) {
    SCOPED_TRACE(c.toasts.empty() ? "failed share" : "share");
    fake().shareAnswer = c.answer;
    toasts.clear();
    Open();
    ASSERT_TRUE(TapIn(kPanel, "Bg/MainBtn"));
    EXPECT_EQ(toasts, c.toasts);
    engine::GameObject::Destroy(Obj(PanelPath(kPanel)));
    Frames(2);
  }
}

TEST_F(Invitations, LoadingStaysUntilThePlatformAnswers) {
  // The answer is held back until FlushAnswers, which makes the waiting state visible between
  // request and reply.
  fake().inviteAnswer = FakePlatform::Answer::Later;
  fake().invitees = {9};
  Open();
  EXPECT_TRUE(Shown(In("loading")));
  fake().FlushAnswers();
  Frames(1);
  EXPECT_FALSE(Shown(In("loading")));
  EXPECT_EQ(TextOf(In("txtProcess")), "<#f00000>1</color>/3");
  // The refresh button asks again.
  fake().invitees = {9, 10};
  ASSERT_TRUE(TapIn(kPanel, "Bg/RefreshBtn"));
  EXPECT_TRUE(Shown(In("loading")));
  fake().FlushAnswers();
  Frames(1);
  EXPECT_EQ(TextOf(In("txtProcess")), "<#f00000>2</color>/3");
}

TEST_F(Invitations, ThePreviewOpensTheNextStagesItemWithItsBadge) {
  Open();
  ASSERT_TRUE(TapIn(kPanel, "Bg/txtNextStage"));
  Frames(3);
  const std::string detail = PanelPath("UIItemDetailPanel");
  ASSERT_TRUE(Shown(detail));
  EXPECT_TRUE(Shown(PanelPath(kPanel))) << "the invitation panel stays behind the card";
  // While stage 1 is current the preview belongs to stage 2, whose single reward is 30010.
  EXPECT_EQ(Obj(detail)->GetComponent<UIItemDetailPanel>()->itemId, 30010);
  engine::Transform* node = Obj(detail)->transform()->Find("animaNode");
  ASSERT_NE(node, nullptr);
  auto* badge = node->gameObject()->GetComponentInChildren<UIYaoqingAddin>(true);
  ASSERT_NE(badge, nullptr);
  // Stage 2 needs five and no invitee has been reported, so the full five are missing.
  EXPECT_EQ(badge->content->text(), "need 5 more");
  EXPECT_EQ(badge->rectTransform()->anchoredPosition.x, 186.0f);
  EXPECT_EQ(badge->rectTransform()->anchoredPosition.y, -54.0f);
}

}  // namespace
}  // namespace settings_test
