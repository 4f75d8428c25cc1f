// The boss detail panel: defences with the artifacts' reductions, the rewards, the fight.
#include "LevelWorld.h"
#include "panels/level/UIBossDetailPanel.h"

namespace level_test {
namespace {

// Opens the boss detail panel in a level world with chosen artifacts and reads back its texts,
// reward cells and the fight it starts. Artifacts last beyond a single case, so the table tests
// reset them before granting new ones, and they destroy the panel and run a step so that the next
// one is built from the new set.
class BossDetail : public LevelWorld {
 protected:
  engine::GameObject* Detail() { return OpenPanel("UIBossDetailPanel"); }
};

struct DefenceRow {
  const char* row;
  std::string shown, real;
  bool struck;
};

// Reads the rows in the fixed order sabre, sword, spear. A reduced value whose label is inactive
// is returned as "hidden", so text left in an unseen label cannot pass for a shown one.
std::vector<DefenceRow> Rows(engine::GameObject* panel) {
  std::vector<DefenceRow> out;
  for (const char* row : {"BG/DaoDefend", "BG/JianDefend", "BG/QiangDefend"}) {
    engine::GameObject* r = panel->FindChild(row);
    out.push_back({row, LevelWorld::TextAt(r, "txtDefend"),
                   LevelWorld::ActiveAt(r, "txtReal") ? LevelWorld::TextAt(r, "txtReal") : "hidden",
                   LevelWorld::ActiveAt(r, "txtDefend/sub")});
  }
  return out;
}

// Boss 50010 holds sabre 1500, sword 2000 and spear 100; artifacts 21 (sabre -30 %), 22 (sword
// -30 %) and 23 (spear -100 %).
TEST_F(BossDetail, DefencesShowInSabreSwordSpearOrderWithWhatArtifactsTakeOff) {
  struct Case {
    std::initializer_list<int> owned;
    std::vector<std::pair<std::string, std::string>> shownAndReal;
  };
  // Defences are stored in hundredths of a percent: 1500 reads 15.0%, and less 30% it is 1050, or
  // 10.5%. Likewise 2000 becomes 1400, or 14.0%. A defence reduced to nothing is still shown as
  // 0.0%, not hidden.
  const Case cases[] = {
      {{}, {{"15.0%", "hidden"}, {"20.0%", "hidden"}, {"1.0%", "hidden"}}},
      {{21}, {{"15.0%", "10.5%"}, {"20.0%", "hidden"}, {"1.0%", "hidden"}}},
      {{22}, {{"15.0%", "hidden"}, {"20.0%", "14.0%"}, {"1.0%", "hidden"}}},
      {{23}, {{"15.0%", "hidden"}, {"20.0%", "hidden"}, {"1.0%", "0.0%"}}},
  };
  for (const Case& c : cases) {
    Artifacts().ResetShenQiToInitState();
    Own(c.owned);
    engine::GameObject* panel = Detail();
    ASSERT_NE(panel, nullptr);
    auto rows = Rows(panel);
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i].row);
      EXPECT_EQ(rows[i].shown, c.shownAndReal[i].first);
      EXPECT_EQ(rows[i].real, c.shownAndReal[i].second);
      // The original value is struck through exactly when a reduced one stands beside it.
      EXPECT_EQ(rows[i].struck, c.shownAndReal[i].second != "hidden");
    }
    engine::GameObject::Destroy(panel);
    Step();
  }
}

// The extra experience takes a cell of its own ahead of the normal rewards. Two artifacts share
// one cell, with their joined share cut once, 3.5 to 3, and a share of zero adds no cell.
TEST_F(BossDetail, ShowsTheBossAndItsRewardsWithTheExtraExperienceOfArtifacts) {
  struct Case {
    std::initializer_list<int> owned;
    std::vector<std::string> cells;
  };
  // Experience 7: 0.25 x 7 = 1.75 gives 1, 0.5 x 7 = 3.5 gives 3.
  const Case cases[] = {
      {{}, {"1 x 160", "3 x 7"}},
      {{25}, {"3 x 1", "1 x 160", "3 x 7"}},
      {{25, 26}, {"3 x 3", "1 x 160", "3 x 7"}},
  };
  for (const Case& c : cases) {
    Artifacts().ResetShenQiToInitState();
    Own(c.owned);
    engine::GameObject* panel = Detail();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(panel, "BG/txtName"), "野猪王");
    EXPECT_EQ(TextAt(panel, "BG/txtHp"), "12.35万");
    EXPECT_EQ(TextAt(panel, "BG/txtDesc"), "猪王之怒");
    EXPECT_EQ(Cells(panel->FindChild("BG/rewardParent")), c.cells);
    engine::GameObject::Destroy(panel);
    Step();
  }
}

TEST_F(BossDetail, TheFightButtonStartsTheLevelBossOnceAndCloses) {
  // The panel takes its boss from the current level, so this has to be set before it opens.
  Lv()._Data.curLevel = 2;
  engine::GameObject* panel = Detail();
  ASSERT_NE(panel, nullptr);
  auto* detail = panel->GetComponent<UIBossDetailPanel>();
  EXPECT_EQ(detail->bossId, 50020);
  detail->OnFightClick();
  // The second click comes before any frame has run, while the panel still exists, and must not
  // start another fight.
  detail->OnFightClick();
  EXPECT_EQ(events.Count(CV_EventType::StartFight), 1u);
  // Leaves time for the panel to close and for the boss to appear.
  Run(0.6f);
  EXPECT_EQ(Panel("UIBossDetailPanel"), nullptr);
  ASSERT_NE(Enemy(), nullptr);
  EXPECT_EQ(Enemy()->configId, 50020);
}

}  // namespace
}  // namespace level_test
