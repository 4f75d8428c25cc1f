// The announcement panel, its subscription offer and the red dot of unseen notices across
// restarts and a growing notice table.
#include "PanelsWorld.h"
#include "channel/GonggaoManager.h"
#include "channel/UIGonggaoPannel.h"
#include "core/DingyueEnum.h"

namespace panels_test {
namespace {

using corvane::GonggaoManager;
using corvane::UIGonggaoRedShow;

constexpr const char* kPanel = "UIGonggaoPannel";
constexpr const char* kSeenKey = "GonggaoManager";

class Announcement : public PanelsWorld {
 protected:
  // A red dot as the main screen carries it, started.
  engine::GameObject* Dot() {
    engine::GameObject* dot = engine::GameObject::Create("Dot", engine::GameObject::Find("Canvas"), true);
    dot->AddComponent<UIGonggaoRedShow>();
    h.Step(kFrame, 2);
    return dot;
  }
};

TEST_F(Announcement, ThePanelShowsTheNewestNoticeAndHidesTheOfferOnThisChannel) {
  ASSERT_NE(Open(kPanel), nullptr);
  EXPECT_EQ(h.Text(kRoot + std::string(kPanel) + "/Bg/Content"), "second notice");
  EXPECT_FALSE(Shown(std::string(kPanel) + "/Bg/DingyueBtn"));
}

TEST_F(Announcement, TheOfferSubscribesToTheVersionReminderThenOpensItsNotice) {
  FeatureChannel& channel = Start<FeatureChannel>({"only notice"});
  ASSERT_NE(Open(kPanel), nullptr);
  EXPECT_EQ(h.Text(kRoot + std::string(kPanel) + "/Bg/Content"), "only notice");
  ASSERT_TRUE(Shown(std::string(kPanel) + "/Bg/DingyueBtn"));
  ASSERT_TRUE(h.Tap(kRoot + std::string(kPanel) + "/Bg/DingyueBtn"));
  h.Step(kFrame, 3);
  EXPECT_EQ(channel.subscriptions, std::vector<int32_t>{static_cast<int32_t>(DingyueEnum::Version)});
  EXPECT_EQ(static_cast<int>(DingyueEnum::Version), 2);
  EXPECT_NE(Panel("UIDingyueUpdatePanel"), nullptr);
  // The announcement stays open behind the notice, and the notice closes by itself.
  EXPECT_NE(Panel(kPanel), nullptr);
  ASSERT_TRUE(h.Tap(kRoot + std::string("UIDingyueUpdatePanel/Bg/CloseBtn")));
  h.Step(kFrame);
  EXPECT_EQ(Panel("UIDingyueUpdatePanel"), nullptr);
  EXPECT_NE(Panel(kPanel), nullptr);
}

TEST_F(Announcement, TheRedDotMarksUnseenNoticesAcrossRestartsAndNewRows) {
  // A fresh start: two notices, none seen.
  engine::GameObject* dot = Dot();
  EXPECT_TRUE(dot->activeSelf());
  dot->GetComponent<UIGonggaoRedShow>()->ClickBtn();
  EXPECT_FALSE(dot->activeSelf());
  EXPECT_EQ(layer().LoadData(kSeenKey), "2");

  // The next start on the same folder.
  Start<corvane::Chuanshanjia>();
  EXPECT_FALSE(Dot()->activeSelf());

  // An update adds a notice.
  Start<corvane::Chuanshanjia>({"first notice", "second notice", "third notice"});
  dot = Dot();
  EXPECT_TRUE(dot->activeSelf());
  dot->GetComponent<UIGonggaoRedShow>()->ClickBtn();
  EXPECT_EQ(layer().LoadData(kSeenKey), "3");
}

TEST_F(Announcement, TheStoredCountDecidesTheDotAndAnUnreadableOneShowsIt) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;
    bool red;
    bool warned;
  } cases[] = {
      {"nothing stored", {}, true, false},
      {"an empty text", "", true, false},
      {"fewer than the table", "1", true, false},
      {"all seen", "2", false, false},
      {"more than the table", "7", false, false},
      {"not a number", "abc", true, true},
      {"a number with a tail", "2x", true, true},
      {"a negative count", "-1", true, true},
      {"a fraction", "2.0", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start<corvane::Chuanshanjia>();
    if (c.stored) layer().SaveDataNoCloud(kSeenKey, *c.stored);
    engine::LogCapture log;
    EXPECT_EQ(GonggaoManager::Instance().IsHaveRed(), c.red);
    bool warned = false;
    for (const auto& l : log.Lines()) warned |= l.level == engine::LogLevel::Warning && l.text.find(kSeenKey) != std::string::npos;
    EXPECT_EQ(warned, c.warned);
    // Seeing the notices mends an unreadable count.
    GonggaoManager::Instance().MakeRedHave();
    EXPECT_EQ(layer().LoadData(kSeenKey), "2");
    EXPECT_FALSE(GonggaoManager::Instance().IsHaveRed());
    std::filesystem::remove(h.dataDir() / ("bassDataTest2" + std::string(kSeenKey)));
  }
}

}  // namespace
}  // namespace panels_test
