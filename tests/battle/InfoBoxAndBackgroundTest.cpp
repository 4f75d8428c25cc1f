// The hero info box (showing after taps, fading, kept for good, its texts) and the fight
// background (the level's background, stale loads, the shake).
#include <gtest/gtest.h>

#include "FightTestUtil.h"
#include "battle/FightBGMgr.h"
#include "battle/PlayerInfoBox.h"
#include "data/Level.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {
using fighttest::FightFixture;

// The constructor opens the fight, so each test starts 0.6 s in, with the hero and first monster
// arrived and no tap made yet. The box pointer is borrowed from the fight view and is valid only
// while that view lives.
class InfoBox : public FightFixture {
 protected:
  InfoBox() {
    Open();
    box = fight->playerInfoBox.get();
  }
  float Alpha() const { return box->canvasGroup->alpha; }
  PlayerInfoBox* box = nullptr;
};

TEST_F(InfoBox, TapsKeepItUpFiveSecondsAfterTheLastThenItFades) {
  EXPECT_EQ(Alpha(), 0);
  Tap();
  EXPECT_EQ(Alpha(), 1);
  Run(4);
  // This second tap restarts the five seconds: the box now holds until 4 + 5 = 9 s, where the
  // first tap alone would have let it fade at 5 s.
  Tap();
  Run(4.9f);  // 8.9 s
  EXPECT_EQ(Alpha(), 1);
  Run(0.2f);  // 9.1 s: fading
  EXPECT_GT(Alpha(), 0);
  EXPECT_LT(Alpha(), 1);
  Run(0.15f);  // 9.25 s
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(InfoBox, ShowAlwayStopsAFadeAndKeepsItUp) {
  Tap();
  Run(5.1f);
  // Stops the test here unless the fade has begun, since otherwise the jump back to 1 would prove
  // nothing.
  ASSERT_LT(Alpha(), 1);
  box->ShowAlway();
  EXPECT_EQ(Alpha(), 1);
  Run(10);
  EXPECT_EQ(Alpha(), 1);
  box->Hide();
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(InfoBox, ItShowsTheRateTheCriticalChanceAndTheArtOfTheWeapon) {
  struct Case {
    float rate;
    const char* text;
  };
  // The last two rates lie on either side of the rounding to one decimal: 4.04 goes down to 4.0
  // and 4.05 up to 4.1.
  for (Case c : {Case{3.6f, "3.6次/秒"}, Case{10.8f, "10.8次/秒"}, Case{4.04f, "4.0次/秒"}, Case{4.05f, "4.1次/秒"}}) {
    box->SetFrame(c.rate);
    EXPECT_EQ(box->txtFrame->text(), c.text);
  }
  EXPECT_EQ(box->txtCritical->text(), "暴击率5.0%");
  EXPECT_FALSE(box->txtWuXueName->text().empty());
  Run(0.1f);
  ASSERT_TRUE(box->imgWuXueType->sprite);
  EXPECT_EQ(box->imgWuXueType->sprite->name, "weaponTypeIcon1");
}

TEST_F(FightFixture, AnUnlockedAutomaticAttackKeepsTheBoxUpFromTheStart) {
  // The fixture has already built its data without this document, so it is planted and the modules
  // initialised again before the view opens and reads them.
  Plant({{"YuQi", R"({"lv":1,"isUnlock":true})"}});
  PlayerData::ResetAllInit();
  Open();
  EXPECT_EQ(fight->playerInfoBox->canvasGroup->alpha, 1);
  Run(10);
  EXPECT_EQ(fight->playerInfoBox->canvasGroup->alpha, 1);
  EXPECT_EQ(fight->playerInfoBox->txtFrame->text(), "4.0次/秒");
}

// ---- background

class Background : public FightFixture {
 protected:
  engine::GameObject* Holder() const { return fight->GetFightBG()->gameObject(); }
  // Lists every child of the holder, so comparing with a single name also proves that the previous
  // background is gone.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (int i = 0; i < Holder()->childCount(); ++i) names.push_back(Holder()->GetChild(i)->name());
    return names;
  }
};

TEST_F(Background, TheStoredIdIsHeldWithinTheBackgroundsThereAre) {
  struct Case {
    int stored;
    const char* shown;
  };
  for (Case c : {Case{0, "BG1"}, Case{1, "BG1"}, Case{11, "BG11"}, Case{15, "BG11"}}) {
    PlayerData::GetDataForId<Level>(DataEnum::Level)._Data.fightBgId = c.stored;
    // Only the first case opens the view, with the id stored beforehand; later cases reload in the
    // open view. Ids outside 1 to 11 go to the nearest end: 0 shows BG1, 15 shows BG11.
    if (view) {
      fight->GetFightBG()->SetLevelBG();
      Run(0.1f);
    } else {
      Open();
    }
    EXPECT_EQ(Shown(), std::vector<std::string>{c.shown}) << c.stored;
  }
}

TEST_F(Background, OfTwoLoadsInFlightOnlyTheNewerStays) {
  Open();
  // No frame runs between the two requests. Both orders are tried, so the result can't come from
  // one background simply loading faster.
  fight->GetFightBG()->SetBGByPath("BG/BG11");
  fight->GetFightBG()->SetLevelBG();
  Run(0.1f);
  EXPECT_EQ(Shown(), std::vector<std::string>{"BG1"});
  fight->GetFightBG()->SetLevelBG();
  fight->GetFightBG()->SetBGByPath("BG/BG11");
  Run(0.1f);
  EXPECT_EQ(Shown(), std::vector<std::string>{"BG11"});
}

TEST_F(Background, AShakeEndsWhereItBegan) {
  Open();
  engine::Transform* t = fight->GetFightBG()->transform();
  const engine::Vec3 rest = t->localPosition();
  fight->GetFightBG()->ShakeBG();
  Run(0.1f);
  const engine::Vec3 mid = t->localPosition();
  EXPECT_TRUE(mid.x != rest.x || mid.y != rest.y);
  // The holder is off its rest position now; a second shake that took this position as its start
  // would end displaced.
  fight->GetFightBG()->ShakeBG();  // again before the first has ended
  Run(0.3f);
  EXPECT_EQ(t->localPosition(), rest);
}

}  // namespace
