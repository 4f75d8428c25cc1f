#include "config/WeaponHelper.h"
#include "config/WuXueFirstAttributeGrowthHelper.h"
#include "config/WuXueHelper.h"
#include "config/WuXueQualityTypeHelper.h"
#include "config/WuXueTaYinHelper.h"
#include "config/WuXueTalentHelper.h"
#include "LookupFixture.h"
#include "core/GlobalFunc.h"

using ArtTables = LookupTables;

// Arts of the fixture: White lightness 300 then White sword 301; Green sword 320 and spear 321;
// Blue lightness 330, sword 331, inner 332; Purple only lightness 340 and inner 341.
TEST_F(ArtTables, ArtDrawsOnlyWeaponArts) {
  auto& w = Get<WuXueHelper>();
  EXPECT_EQ(DrawMany<int>([&] { return w.RandWuXueWithQuality(EQuality::Green); }), (std::set<int>{320, 321}));
  EXPECT_EQ(DrawMany<int>([&] { return w.RandWuXueWithQuality(EQuality::Blue); }), std::set<int>{331});
}

TEST_F(ArtTables, ArtDrawFallbacks) {
  auto& w = Get<WuXueHelper>();
  // A quality without rows: the first White weapon art, not the White lightness art before it.
  EXPECT_EQ(w.RandWuXueWithQuality(EQuality::Orange), 301);
  // A quality of lightness and inner arts only: the nearest lower quality with a weapon art.
  EXPECT_EQ(DrawMany<int>([&] { return w.RandWuXueWithQuality(EQuality::Purple); }), std::set<int>{331});
  // No weapon art at all: the default art.
  Load({{"wu_xue_cf.json", R"({"root": [{"wu_xue_id": 300, "type": 4, "quality": 1},
                                        {"wu_xue_id": 340, "type": 5, "quality": 4}]})"}});
  EXPECT_EQ(Get<WuXueHelper>().RandWuXueWithQuality(EQuality::Purple), 301);
  EXPECT_EQ(Get<WuXueHelper>().RandWuXueWithQuality(EQuality::Orange), 301);
}

TEST_F(ArtTables, ArtColumns) {
  auto& w = Get<WuXueHelper>();
  EXPECT_EQ(w.GetName(301), "流云剑法");
  EXPECT_EQ(w.GetWuXueType(321), EWuXueType::Qiang);
  EXPECT_EQ(w.GetQuality(331), EQuality::Blue);
  EXPECT_EQ(w.GetFirstAttributeOneLvValue(320), 24);
  EXPECT_EQ(w.GetRuMenId(301), 1);
  EXPECT_EQ(w.GetQianLiId(301), 2);
  EXPECT_EQ(w.GetStudyNeedAttribute(301), EAttribute::GenJi);
  EXPECT_THROW(w.GetConfig(999), MissingRowError);
  EXPECT_EQ(w.GetColorName(320, false), "<#519d2d>松风剑法</color>");
}

TEST_F(ArtTables, WeaponDrawsByKindAndItemQuality) {
  auto& w = Get<WeaponHelper>();
  EXPECT_EQ(DrawMany<int>([&] { return w.RandEquipIdWithWeaponType(EWeaponType::Jian, EQuality::Green); }),
            (std::set<int>{902, 903}));
  EXPECT_EQ(w.RandEquipIdWithWeaponType(EWeaponType::Jian, EQuality::White), 901);
  // No spear of that quality: any spear. No blade at all: the default weapon.
  EXPECT_EQ(w.RandEquipIdWithWeaponType(EWeaponType::Qiang, EQuality::Blue), 911);
  EXPECT_EQ(w.RandEquipIdWithWeaponType(EWeaponType::Dao, EQuality::White), 901);
}

TEST_F(ArtTables, WeaponLooksAndSounds) {
  auto& w = Get<WeaponHelper>();
  EXPECT_EQ(w.GetWeaponTypeWithEquipId(911), EWeaponType::Qiang);
  EXPECT_EQ(w.GetWeaponTypeWithEquipId(999), EWeaponType::Dao);
  EXPECT_EQ(w.GetSpineSkinName(902), "q2a");
  EXPECT_THROW(w.GetSpinePath(999), MissingRowError);
  auto sounds = DrawMany<std::string>([&] { return w.GetHitSoundWithEquipId(901); });
  EXPECT_EQ(sounds, (std::set<std::string>{"jianHit1.wav", "jianHit2.wav"}));
  EXPECT_EQ(w.GetHitSoundWithEquipId(999), "");
}

TEST_F(ArtTables, GrowthBands) {
  auto& g = Get<WuXueFirstAttributeGrowthHelper>();  // uplimits 10, 20 and an open band
  struct Case {
    int lv, add;
  };
  for (Case c : std::vector<Case>{{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 5}, {500, 5}}) EXPECT_EQ(g.GetGrowthAdd(c.lv), c.add) << c.lv;
  Load({{"wu_xue_first_attribute_growth_cf.json", R"({"root": [{"uplimit": 10, "add_value": 1}, {"uplimit": 20, "add_value": 2}]})"}});
  EXPECT_EQ(Get<WuXueFirstAttributeGrowthHelper>().GetGrowthAdd(500), 0);
}

TEST_F(ArtTables, QualityTypeDefaults) {
  auto& q = Get<WuXueQualityTypeHelper>();  // sword White and Green only
  EXPECT_EQ(q.GetAttribute1Id(EWuXueType::Jian, EQuality::White), 2);
  EXPECT_EQ(q.GetAttribute1Name(EWuXueType::Jian, EQuality::White), "攻击");
  EXPECT_EQ(q.GetAttribute3Name(EWuXueType::Jian, EQuality::Green), "速度");
  EXPECT_EQ(q.GetAttribute3Name(EWuXueType::Jian, EQuality::White), "");  // attribute id 0
  EXPECT_TRUE(q.CheckAttribute2Valid(EWuXueType::Jian, EQuality::White));
  EXPECT_FALSE(q.CheckAttribute3Valid(EWuXueType::Jian, EQuality::White));
  EXPECT_EQ(q.GetQualityArg(EWuXueType::Jian, EQuality::Green), 4);
  EXPECT_EQ(q.GetUpgradeThreeLvResume(EWuXueType::Jian, EQuality::Green), 300);
  // A kind without rows answers defaults everywhere.
  EXPECT_EQ(q.GetAttribute2Name(EWuXueType::QingGong, EQuality::White), "");
  EXPECT_EQ(q.GetAttribute1Id(EWuXueType::QingGong, EQuality::White), 0);
  EXPECT_FALSE(q.CheckAttribute2Valid(EWuXueType::QingGong, EQuality::White));
  // A known kind without the quality: 0 for the costs and levels, an error for the attributes.
  EXPECT_EQ(q.GetGenJiNeedLv(EWuXueType::Jian, EQuality::Blue), 0);
  EXPECT_EQ(q.GetUpgradeTwoLvResume(EWuXueType::Jian, EQuality::Blue), 0);
  EXPECT_THROW(q.GetAttribute1Id(EWuXueType::Jian, EQuality::Blue), MissingRowError);
  EXPECT_THROW(q.CheckAttribute3Valid(EWuXueType::Jian, EQuality::Blue), MissingRowError);
  EXPECT_THROW(q.GetAttribute2Name(EWuXueType::Jian, EQuality::Blue), MissingRowError);
}

TEST_F(ArtTables, TalentsAndImprintCosts) {
  auto& t = Get<WuXueTalentHelper>();
  EXPECT_EQ(t.GetRuMenArg(1), 3);
  EXPECT_EQ(t.GetQianLiQualityValue(2), 20);
  EXPECT_EQ(t.GetQuality(2), EQuality::Green);
  EXPECT_THROW(t.GetQuality(3), MissingRowError);
  auto& y = Get<WuXueTaYinHelper>();
  EXPECT_FALSE(y.GetResumeItems(EQuality::None).has_value());
  EXPECT_EQ(y.GetResumeItems(EQuality::Green), (std::vector<ItemData>{{14, 2}, {0, 0}, {16, 3}, {0, 0}}));
  EXPECT_THROW(y.GetResumeItems(EQuality::Blue), MissingRowError);
  EXPECT_EQ(y.GetDefaultResumeItemList(), (std::vector<int>{14, 15, 16, 17}));
}
