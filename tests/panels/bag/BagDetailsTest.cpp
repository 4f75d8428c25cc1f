// The details of the selected piece: layouts, texts, the star bar and which actions show.
#include <gtest/gtest.h>

#include "BagWorld.h"
#include "core/GlobalFunc.h"
#include "data/Bag.h"
#include "data/Mission.h"
#include "data/ZhenWuDian.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/ColorUtility.h"
#include "panels/bag/UIBagItem.h"
#include "panels/bag/UIBagPanel.h"
#include "ui/CheckRedAddin.h"
#include "ui/UITalentAddin.h"

namespace bag_test {
namespace {

// Puts one piece into a chosen state, opens the page with it selected and reads the detail block
// back: positions, coloured texts, the star bar and which buttons show. Attributes, stars, silver
// and mission progress are planted before the page opens, because it works its details out then. A
// change made behind an open page shows only after RefreshSeletInfo() or a new selection. Cases
// run in loops, each destroying its page, and many reset the player data first.
class BagDetails : public BagWorld {
 protected:
  // The page on the tab of the piece's kind with that piece selected.
  UIBagPanel* ShowPiece(int itemId, int tab = 0) {
    // The piece just added is the newest, so it is the first cell and selected when the page
    // opens, even if older pieces are still in the bag.
    AddPiece(itemId);
    return OpenPage(tab);
  }
  static engine::Vec2 Pos(const std::string& rel) { return Child(Obj(kPage), rel)->rectTransform()->anchoredPosition; }
  static engine::Vec3 Scale(const std::string& rel) { return Child(Obj(kPage), rel)->transform()->localScale(); }
  // The shortage colour as a value, for graphics whose colour is set directly; the need line
  // carries the same #A30000 inside its text.
  static engine::Color Lacking() {
    engine::Color c;
    engine::ColorUtility::TryParseHtmlString("#A30000", c);
    return c;
  }
  static ZhenWuDian& hall() { return PlayerData::GetDataForId<ZhenWuDian>(DataEnum::ZhenWuDian); }
};

TEST_F(BagDetails, EquipmentMovesTheBlockBaseLayoutForTheOthers) {
  struct Case {
    int itemId;
    bool equipment;
  };
  const Case cases[] = {{40001, true}, {18001, false}, {30010, false}, {60001, false}, {41001, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    // Player data is not reset between these cases, so copies of the item left from before are
    // taken out first.
    purse().SubValue(c.itemId, 10, false);
    ShowPiece(c.itemId);
    const engine::Vec2 block = Pos("Detail/Info/TalentBlock");
    const engine::Vec3 scale = Scale("Detail/Info/TalentBlock");
    if (c.equipment) {
      // Equipment shrinks the talent block to 0.7 and moves it up from 166 to 239, while the two
      // text lines move up by 210 each: -160 to 50 and -230 to -20.
      EXPECT_EQ(block, (engine::Vec2{0, 239}));
      EXPECT_FLOAT_EQ(scale.x, 0.7f);
      EXPECT_EQ(Pos("Detail/Info/txtDesc1"), (engine::Vec2{0, 50}));
      EXPECT_EQ(Pos("Detail/Info/txtNeed"), (engine::Vec2{0, -20}));
      EXPECT_TRUE(Shown("Detail/gongjiliAtkBg"));
    } else {
      EXPECT_EQ(block, (engine::Vec2{0, 166}));
      EXPECT_FLOAT_EQ(scale.x, 1.0f);
      EXPECT_EQ(Pos("Detail/Info/txtDesc1"), (engine::Vec2{0, -160}));
      EXPECT_EQ(Pos("Detail/Info/txtNeed"), (engine::Vec2{0, -230}));
      EXPECT_FALSE(Shown("Detail/gongjiliAtkBg"));
    }
    // The second description box does not depend on the kind of piece.
    EXPECT_TRUE(Shown("Detail/Desc2Box"));
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagDetails, TheNeedLineIsRedBelowTheNeedAndGreenFromIt) {
  struct Case {
    int itemId;
    EAttribute attribute;
    int64_t total;
    std::string line;  // empty: hidden
  };
  // The number shown is the need, not what the player has: 19 and 20 GenJi both print 20, and only
  // the colour turns at the limit. 7 ShenFa against a need of 5 is green as well.
  const Case cases[] = {
      {40001, EAttribute::GenJi, 0, "需根骨<#A30000>20</color>"},
      {40001, EAttribute::GenJi, 19, "需根骨<#A30000>20</color>"},
      {40001, EAttribute::GenJi, 20, "需根骨<#5D9343>20</color>"},
      {41001, EAttribute::ShenFa, 7, "需身法<#5D9343>5</color>"},
      {40002, EAttribute::GenJi, 0, ""},  // no need
      {30020, EAttribute::QiangYi, 39, "需枪意<#A30000>40</color>"},
      {30020, EAttribute::QiangYi, 40, "需枪意<#5D9343>40</color>"},
      {30010, EAttribute::QiangYi, 0, ""},  // an art without a need
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.itemId) + " at " + std::to_string(c.total));
    // Set before the page opens, since the line is coloured from the totals at that time.
    attributes = {{c.attribute, c.total}};
    purse().SubValue(c.itemId, 10, false);
    ShowPiece(c.itemId);
    EXPECT_EQ(Shown("Detail/Info/txtNeed"), !c.line.empty());
    if (!c.line.empty()) {
      EXPECT_EQ(Text("Detail/Info/txtNeed"), c.line);
    }
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagDetails, TheProvidedValueIncludesTheStarBonusAndTheLabelSaysWearOrTakeOff) {
  struct Case {
    int itemId;
    int stars;
    bool worn;
    int value;  // provided value plus 5 (sword) or 4 (armour) per star
    const char* label;
    bool wearShown;
  };
  // The sword gives 10, so three stars make 10 + 3 x 5 = 25. The armour gives 8, so two stars make
  // 8 + 2 x 4 = 16, worn or not. The last piece stays at 5 in spite of four stars.
  const Case cases[] = {
      {40001, 0, false, 10, "穿戴", true},
      {40001, 3, true, 25, "卸下", true},
      {41001, 2, true, 16, "卸下", true},
      {41001, 2, false, 16, "穿戴", true},
      {50001, 4, false, 5, nullptr, false},  // a trinket piece: no bonus, never worn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.itemId) + " stars " + std::to_string(c.stars));
    PlayerData::ResetInstance();
    PlayerData::Instance().CtorLastCheck();
    const int index = AddPiece(c.itemId);
    if (c.stars > 0) SetStars(index, c.stars);
    // Equipped directly in the data, which leaves the attribute needs checked by the wear button
    // out of this test.
    if (c.worn && c.itemId == 41001) equipment().EquipHuJia(index);
    if (c.worn && c.itemId == 40001) equipment().EquipWeapon(index);
    OpenPage(1);
    // Armour adds to a different attribute than the other two pieces, hence the other prefix.
    const std::string prefix = c.itemId == 41001 ? "内力+" : "攻击+";
    EXPECT_EQ(Text("Detail/Info/txtDesc1"), prefix + std::to_string(c.value));
    EXPECT_EQ(Shown("btnWear"), c.wearShown);
    // A null label means the button is hidden, so there is no text to compare.
    if (c.label) {
      EXPECT_EQ(Text("btnWear/Label"), c.label);
    }
    EXPECT_EQ(Cells()[0]->wearFlag->activeSelf(), c.worn);
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagDetails, StarsShowOneToFivePerTierInTheTierColour) {
  struct Case {
    int stars;
    int shown;
    const char* colour;
  };
  // The count starts again after every fifth star: shown = (stars - 1) % 5 + 1. So 5 still fills
  // the first tier, 6 shows one star in the second colour, 10 fills that tier and 11 starts the
  // third.
  const Case cases[] = {{3, 3, "#000000"}, {5, 5, "#000000"}, {6, 1, "#519d2d"}, {10, 5, "#519d2d"}, {11, 1, "#5679ff"}};
  const int index = AddPiece(40001);
  OpenPage(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    SetStars(index, c.stars);
    // SetStars() changes the data only; the open page has to be told.
    Page()->RefreshSeletInfo();
    ASSERT_TRUE(Shown("Detail/equipXing"));
    engine::Image* bar = Page()->equipXing.get();
    // The bar is 32 wide per star shown, not per star held: 6 stars give 32 and 10 give 160.
    EXPECT_FLOAT_EQ(bar->rectTransform()->sizeDelta.x, 32.0f * c.shown);
    EXPECT_FLOAT_EQ(bar->rectTransform()->sizeDelta.y, 32.0f);
    engine::Color want;
    ASSERT_TRUE(engine::ColorUtility::TryParseHtmlString(c.colour, want));
    EXPECT_EQ(bar->color, want);
    EXPECT_FALSE(Shown("Detail/equipXing/txtMaxXing"));
    // Even at 11 stars this sword can go on, so the limit is not the same for every piece.
    EXPECT_TRUE(Shown("btnStronger"));
  }
  // No stars: no bar.
  SetStars(index, 0);
  Page()->RefreshSeletInfo();
  // With no stars the whole bar is hidden instead of being drawn at width 0.
  EXPECT_FALSE(Shown("Detail/equipXing"));
}

TEST_F(BagDetails, AtTheTopStarTheMaxMarkShowsInsteadOfStrengthening) {
  const int index = AddPiece(41001);  // green: ten stars at most
  // The sword above can still be strengthened with ten stars; this armour has reached its limit
  // there.
  SetStars(index, 10);
  OpenPage(1);
  EXPECT_FALSE(Shown("btnStronger"));
  EXPECT_TRUE(Shown("Detail/equipXing"));
  EXPECT_TRUE(Shown("Detail/equipXing/txtMaxXing"));
}

TEST_F(BagDetails, StrengtheningChanceAndCost) {
  struct Case {
    int64_t shouYi;
    int stars;
    const char* chance;
  };
  // More ShouYi raises the chance and more stars lower it: with none, 50.0 at no stars falls to
  // 45.5 at two. The text keeps one decimal even when it is zero.
  const Case cases[] = {{0, 0, "50.0"}, {30, 4, "69.0"}, {0, 2, "45.5"}, {90, 10, "62.5"}};
  for (const Case& c : cases) EXPECT_EQ(UIBagPanel::StrongerChanceText(c.shouYi, c.stars), c.chance) << c.shouYi << "/" << c.stars;
  SetSilver(1000);
  const int index = AddPiece(40001);
  // The same 30 ShouYi and 4 stars as in the second case, so the page must show the 69.0 that the
  // static function gave.
  SetStars(index, 4);
  attributes = {{EAttribute::ShouYi, 30}};
  OpenPage(1);
  EXPECT_EQ(Text("btnStronger/txtSuccess"), "成功率69.0%");
  // The red sword costs 1500 silver; 1000 held.
  EXPECT_EQ(Text("btnStronger/Cost/Num"), "1,500");
  // 1000 silver is less than the cost of 1500, so the number takes the shortage colour.
  EXPECT_EQ(Child(Obj(kPage), "btnStronger/Cost/Num")->GetComponent<engine::Text>()->color, Lacking());
}

TEST_F(BagDetails, RedEquipmentShowsTheTintedEffectAndPulses) {
  AddPiece(40002);
  // The red sword is added last and so is selected first; the blue one is then at position 1.
  AddPiece(40001);
  OpenPage(1);
  auto* pulse = Child(Obj(kPage), "Detail/IconRoot")->GetComponent<engine::Animation>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(Shown("Detail/IconRoot/iconEffectRoot"));
  EXPECT_TRUE(pulse->isPlaying());
  auto* effect = Child(Obj(kPage), "Detail/IconRoot/iconEffectRoot/Effect")->GetComponent<engine::Graphic>();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->color, GlobalFunc::GetEquipEffectColor(40001));
  TapCell(1);  // the blue sword
  // The same page is reused here, so the effect and the pulse have to be switched off, not merely
  // never started.
  EXPECT_FALSE(Shown("Detail/IconRoot/iconEffectRoot"));
  EXPECT_FALSE(pulse->isPlaying());
}

TEST_F(BagDetails, CombineShowsForAMaterialOfAnOpenRecipeOrWithTheArtifact) {
  struct Case {
    int itemId;
    bool artifact;
    bool shown;
  };
  // Either an open recipe or the artifact is enough, but the piece must be a material: 18005 stays
  // without the button even with the artifact.
  const Case cases[] = {
      {18001, false, false},  // gated recipe, no artifact
      {18001, true, true},
      {18004, false, true},   // open recipe
      {18005, true, false},   // the result is no material
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.itemId) + (c.artifact ? " with" : " without"));
    PlayerData::ResetInstance();
    PlayerData::Instance().CtorLastCheck();
    if (c.artifact) hall().AddShenQi(4);
    AddPiece(c.itemId);
    OpenPage(2);
    EXPECT_EQ(Shown("btnCombine"), c.shown);
    EXPECT_EQ(Shown("Detail/combineTip"), c.shown);
    if (c.shown) {
      // The tip shows the rate given by the artifact, 0.3 as 30%, and 0 without it. It is not the
      // open recipe's chance, which succeeds without a roll.
      EXPECT_EQ(Text("Detail/combineTip"), c.artifact ? "合成率30%" : "合成率0%");
    }
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagDetails, AManualThatIsAMaterialAndTeachesAnArt) {
  struct Case {
    std::vector<int> held;  // besides the manual itself
    const char* tip;
    bool dot;  // the recipe is complete
  };
  // Each mark turns green when its own piece is held: the manual itself lights the first, 30030
  // the second and 18004 the third. Only with all three is the dot shown.
  const Case cases[] = {
      {{}, "<#5D9343>上</color><#000000>中</color><#000000>下</color>", false},
      {{30030}, "<#5D9343>上</color><#5D9343>中</color><#000000>下</color>", false},
      {{30030, 18004}, "<#5D9343>上</color><#5D9343>中</color><#5D9343>下</color>", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    PlayerData::ResetInstance();
    PlayerData::Instance().CtorLastCheck();
    // The other pieces go in first, so the manual is the newest and is the one selected on the
    // manuals tab.
    for (int id : c.held) AddPiece(id);
    const int index = AddPiece(30020);
    // Called after the pieces are added and before the page opens, so that the dot is judged on
    // what is held now.
    PlayerData::GetDataForId<Bag>(DataEnum::Bag).SetCombineDirty();
    attributes = {{EAttribute::QiangYi, 10}};
    OpenPage(3);
    ASSERT_NE(Selected(), nullptr);
    ASSERT_EQ(Selected()->ConfigId, 30020);
    EXPECT_EQ(Text("Detail/combineTip"), c.tip);
    EXPECT_TRUE(Shown("btnCombine"));
    // The badge object shows in all three cases; only its Dot child says whether the recipe is
    // complete.
    EXPECT_TRUE(Shown("btnCombine/RedPoint"));
    EXPECT_EQ(Shown("btnCombine/RedPoint/Dot"), c.dot);
    auto* badge = Child(Obj(kPage), "btnCombine/RedPoint")->GetComponent<CheckRedAddin>();
    // The badge key ends in the piece's bag index, not its item id, so each copy has a badge of
    // its own.
    EXPECT_EQ(badge->type_, "itemCombine_" + std::to_string(index));
    EXPECT_TRUE(Shown("Detail/Info/TalentBlock/talentObj"));
    EXPECT_EQ(Page()->talentObj->ItemId, 30020);
    // 10 QiangYi is below the 40 needed, yet the study button still shows; the refusal comes when
    // it is clicked.
    EXPECT_EQ(Text("Detail/Info/txtNeed"), "需枪意<#A30000>40</color>");
    EXPECT_TRUE(Shown("btnStudy"));
    EXPECT_TRUE(Shown("btnDuiHuan"));
    EXPECT_EQ(Text("btnDuiHuan/Cost/Num"), "25,000");
    // Shown against itself: never in the lacking colour, whatever silver is held.
    EXPECT_EQ(Silver(), 0);
    // The amount is what the player receives, so holding no silver must not turn it red.
    EXPECT_NE(Child(Obj(kPage), "btnDuiHuan/Cost/Num")->GetComponent<engine::Text>()->color, Lacking());
    EXPECT_EQ(Text("Detail/Info/txtDesc1"), "枪法秘籍");
    EXPECT_FALSE(Shown("btnWear"));
    EXPECT_FALSE(Shown("btnUse"));
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagDetails, ManualsWithoutRecipeArtOrPrice) {
  struct Case {
    int itemId;
    bool study, talent, exchange, combine;
  };
  // The two are opposites: 30010 teaches an art but belongs to no recipe, while 30030 is a
  // recipe's page with no art to learn. Neither has an exchange price.
  const Case cases[] = {
      {30010, true, true, false, false},
      {30030, false, false, false, true},  // an open recipe's page, teaching nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemId);
    // Both manuals are taken out before each case, so only the one under test is on the tab.
    purse().SubValue(30010, 10, false);
    purse().SubValue(30030, 10, false);
    ShowPiece(c.itemId, 3);
    EXPECT_EQ(Shown("btnStudy"), c.study);
    EXPECT_EQ(Shown("Detail/Info/TalentBlock/talentObj"), c.talent);
    EXPECT_EQ(Shown("btnDuiHuan"), c.exchange);
    EXPECT_EQ(Shown("btnCombine"), c.combine);
    EXPECT_FALSE(Shown("Detail/Info/txtNeed"));
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagDetails, TrinketsShowUseOnlyWhenUsedByHand) {
  struct Case {
    int itemId;
    bool use;
  };
  // Both are on the trinket tab; 60002 shows its description but cannot be used by hand, so the
  // button stays hidden.
  for (const Case& c : {Case{60001, true}, Case{60002, false}}) {
    SCOPED_TRACE(c.itemId);
    ShowPiece(c.itemId, 4);
    EXPECT_EQ(Shown("btnUse"), c.use);
    EXPECT_EQ(Text("Detail/Info/txtDesc1"), c.itemId == 60001 ? "打开得银两" : "把玩之物");
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

TEST_F(BagDetails, TheSellButtonWaitsForTheFourthMissionOrAFullClear) {
  struct Case {
    int mission;  // current mission id: finished missions are one fewer
    int fullClears;
    int itemId;
    bool shown;
  };
  // Mission 3 has two missions finished and hides the button; mission 4 has three and shows it.
  // One full clear is enough even at mission 1, but neither route helps 18002.
  const Case cases[] = {
      {1, 0, 40002, false}, {3, 0, 40002, false}, {4, 0, 40002, true},
      {1, 1, 40002, true},  {4, 0, 18002, false},  // never sellable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " clears " + std::to_string(c.fullClears));
    PlayerData::ResetInstance();
    PlayerData::Instance().CtorLastCheck();
    // Follows the reset, which would otherwise wipe the planted mission and the full clears.
    SetMission(c.mission);
    hall()._Data.passLvCnt = c.fullClears;
    ShowPiece(c.itemId);
    EXPECT_EQ(Shown("btnSell"), c.shown);
    // The page's own answer has to agree with the button that is really shown.
    EXPECT_EQ(Page()->IsSellBtnShow(), c.shown);
    engine::GameObject::Destroy(Obj(kPage));
    h.Step(kFrame);
  }
}

}  // namespace
}  // namespace bag_test
