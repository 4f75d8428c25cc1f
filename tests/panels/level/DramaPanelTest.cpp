// The opening story: a line per second of scaled time, the button a second after the last.
#include "LevelWorld.h"
#include "data/Guid.h"
#include "engine/time/Time.h"
#include "panels/level/UIDramaPanel.h"

namespace level_test {
namespace {

class DramaPanel : public LevelWorld {
 protected:
  // Gathers the texts of the active lines in list order. Hidden lines are in `gameList` too, which
  // is why its size is 6 from the start while this result grows.
  std::vector<std::string> Shown(engine::GameObject* panel) {
    std::vector<std::string> out;
    for (auto& line : panel->GetComponent<UIDramaPanel>()->gameList)
      if (line->activeSelf()) out.push_back(TextAt(line.get(), "ps"));
    return out;
  }
  bool ButtonShown(engine::GameObject* panel) { return panel->GetComponent<UIDramaPanel>()->btn->activeSelf(); }
};

TEST_F(DramaPanel, AddsALinePerScaledSecondThenTheButton) {
  engine::GameObject* panel = OpenPanel("DramaPanel");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->GetComponent<UIDramaPanel>()->gameList.size(), 6u);
  EXPECT_EQ(Shown(panel), (std::vector<std::string>{"第一行"}));
  engine::Time::SetTimeScale(0);
  Run(3, 0.1f);
  EXPECT_EQ(Shown(panel).size(), 1u);  // the story waits while the game stands still
  engine::Time::SetTimeScale(1);
  // The extra 0.05 s carries the scaled clock past the one-second mark, so the second line is due
  // and the third is not.
  Run(1.05f, 0.05f);
  EXPECT_EQ(Shown(panel), (std::vector<std::string>{"第一行", "第二行"}));
  // Scaled time now stands at about 5.05 s: the sixth line came at 5 s and the button is due at 6
  // s, which the last run passes.
  Run(4, 0.05f);
  EXPECT_EQ(Shown(panel).size(), 6u);
  EXPECT_EQ(Shown(panel).back(), "第六行");
  EXPECT_FALSE(ButtonShown(panel));
  Run(1, 0.05f);
  EXPECT_TRUE(ButtonShown(panel));
}

TEST_F(DramaPanel, NextSavesThePlayerAsNoLongerNewAndRaisesFlushNewDrama) {
  Guid& guid = Module<Guid>(DataEnum::Guid);
  guid._Data.isNew = true;
  engine::GameObject* panel = OpenPanel("DramaPanel");
  ASSERT_NE(panel, nullptr);
  // Pending writes and recorded events are cleared first, so that what is checked below comes from
  // Next alone.
  Flush();
  events.Clear();
  panel->GetComponent<UIDramaPanel>()->Next();
  // A second press in the same frame must not raise the event again. The panel is gone after the
  // following step.
  panel->GetComponent<UIDramaPanel>()->Next();
  EXPECT_FALSE(guid._Data.isNew);
  EXPECT_TRUE(Pending(DataEnum::Guid));
  EXPECT_EQ(events.Count(CV_EventType::FlushNewDrama), 1u);
  Step();
  EXPECT_EQ(Panel("DramaPanel"), nullptr);
}

}  // namespace
}  // namespace level_test
