// The equipment's rules on the equipment fixture tables: strengthening, wearing and taking
// off, the weapon's critical rolls, the post-load check and the rebirth.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/Xianzhi.h"
#include "engine/platform/Random.h"
#include "support/data/EquipFixture.h"

namespace {
using E = CV_EventType;
using testing_support::EquipFixture;

// Weapon ids lie below 41000 and armour ids from 41001 up. The wearing test picks the slot by that
// border, so a new fixture piece must keep to its side of it.
constexpr int kTieJian = 40001, kQingGang = 40002, kChangQiang = 40003, kZiDian = 40004;
constexpr int kBuJia = 41001, kPiJia = 41002, kHuXin = 41003, kGongJu = 50002;

// Runs each rule on real Equipment and Currency modules over fixture tables, with the random draws
// scripted. The constructor settles after paying in the silver, so the exact toast, event and save
// checks see only what a test's own step produced.
class EquipmentRules : public EquipFixture {
 protected:
  EquipmentRules() { Silver(1000000); Settle(); }
  // Draws are used up in the order given, one per roll. A test that makes several rolls must list
  // them in the order the code asks for them.
  void Script(std::deque<float> units) { engine::Random::SetScript(std::move(units)); }
  // Strengthens a piece to `stars` with winning draws.
  void GiveStars(int index, int stars) {
    // Needs ShouYi and enough silver beforehand, because a refused attempt adds no star. The
    // ASSERT then ends this helper instead of looping for ever, but it leaves only the helper: the
    // calling test runs on with too few stars.
    while (Eq().GetStrongerXing(index) < stars) {
      // A draw of 0 wins at whatever positive chance the piece has. It is scripted again for each
      // attempt because each attempt uses one up.
      Script({0.0f});
      ASSERT_TRUE(Eq().ExecuteStronger(index));
    }
    Settle();
  }
  std::string Silvers() { return Cur().GetValue(CurrencyEnum::YinLiang).get_str(); }
  // The saved counter of weapons put on. Tests compare it before and after a step, since armour
  // and taking off must leave it alone.
  int WornCount() { return PlayerData::GetDataForId<Xianzhi>(DataEnum::Xianzhi).GetXianzhiValue(XianZhiEnum::WearWeaponCnt); }
};

// The largest float not above a chance, and the next one up.
float FloatAtOrBelow(double chance) {
  // The cast rounds to the nearest float, which can land above the chance. For 20/30 the nearest
  // float is about 0.66666669, just over two thirds, so the result steps down to about 0.66666663.
  float f = static_cast<float>(chance);
  return static_cast<double>(f) > chance ? std::nextafter(f, 0.0f) : f;
}

// Checks both sides of the winning border with neighbouring floats. For 20/30 the losing draw is
// the very float that the chance itself rounds to, so a comparison done in float would call it a
// win, and only one in double tells them apart.
TEST_F(EquipmentRules, TheChanceOfAnAttemptMeetsTheDrawInDoublePrecision) {
  struct Case {
    int trinkets, stars;
    double chance;
  };
  const Case cases[] = {{1, 0, 20.0 / 30.0}, {1, 4, 20.0 / 38.0}, {2, 0, 0.75}};
  // Counts across the rows, since trinkets from earlier rows stay owned. Rows must therefore be
  // sorted by a trinket count that never falls.
  int trinkets = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "ShouYi " << 10 * k.trinkets << ", " << k.stars << " stars");
    while (trinkets < k.trinkets) Add(kGongJu), ++trinkets;
    const float at = FloatAtOrBelow(k.chance);
    const float above = std::nextafter(at, 1.0f);
    ASSERT_GT(static_cast<double>(above), k.chance);
    // 0.75 has an exact float, so this row alone tests a draw equal to the chance, and it has to
    // win.
    if (k.chance == 0.75) {
      EXPECT_EQ(static_cast<double>(at), k.chance);  // a draw equal to the chance
    }

    // The win and the loss use separate pieces, so that both attempts start from the same star
    // count and thus the same chance.
    const int won = Add(kZiDian), lost = Add(kZiDian);
    GiveStars(won, k.stars);
    GiveStars(lost, k.stars);
    // Read after the stars are bought, so the difference below holds just the two attempts under
    // test.
    const mpz_class before = Cur().GetValue(CurrencyEnum::YinLiang);
    Script({at});
    EXPECT_TRUE(Eq().ExecuteStronger(won));
    EXPECT_EQ(Eq().GetStrongerXing(won), k.stars + 1);
    // The first draw loses the attempt and the second is there for the protection roll. With no
    // artifact owned even a 0 there does not save the star.
    Script({above, 0.0f});
    EXPECT_TRUE(Eq().ExecuteStronger(lost));  // paid, and failed
    EXPECT_EQ(Eq().GetStrongerXing(lost), k.stars == 0 ? 0 : k.stars - 1);
    // Two attempts of a green piece at 1000 silver each.
    EXPECT_EQ(Cur().GetValue(CurrencyEnum::YinLiang), before - 2000);
    EXPECT_TRUE(SavedAndFlush(DataEnum::Equipment));
  }
}

// A lost attempt costs one star unless the piece has none or the artifact's roll protects it.
// Protection holds while the integer draw is not above the effect: with effect 99, a draw of 100
// drops 3 stars to 2, and a draw of 99 keeps 3.
TEST_F(EquipmentRules, AFailureLosesAStarOnlyAboveZeroAndWithoutTheArtifactsProtection) {
  // Without ShouYi the attempt would be refused before any draw, and no row would reach the
  // failure branch.
  Add(kGongJu);
  struct Case {
    const char* what;
    std::vector<int> artifacts;
    int stars;
    float protectionDraw;  // maps onto the integer draw 0..100
    int starsAfter;
    const char* toast;
    // Whether FlushAttribute and EquipStrong are expected. A failure that leaves the stars as they
    // were raises neither.
    bool starEvents;
  };
  const Case cases[] = {
      {"0 stars lose nothing", {}, 0, 0.0f, 0, "强化失败", false},
      {"no artifact", {}, 3, 0.0f, 2, "强化失败，星级下降", true},
      {"effect 100, draw 100", {5}, 3, 1.0f, 3, "神器护佑，星级未降", false},
      {"effect 100, draw 0", {5}, 3, 0.0f, 3, "神器护佑，星级未降", false},
      // The draw reaches 100 itself: an effect of 99 then protects nothing.
      {"effect 99, draw 100", {6}, 3, 1.0f, 2, "强化失败，星级下降", true},
      {"effect 99, draw 99", {6}, 3, 0.99f, 3, "神器护佑，星级未降", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The rows rely on this replacing the artifacts of the row before. If the effect of 100 were
    // still owned, the first row with effect 99 would be protected.
    OwnArtifacts(k.artifacts);
    const int piece = Add(kZiDian);
    GiveStars(piece, k.stars);
    // A draw of 1 is above the chance, so the attempt fails, and the second value then decides the
    // protection.
    Script({1.0f, k.protectionDraw});
    EXPECT_TRUE(Eq().ExecuteStronger(piece));
    EXPECT_EQ(Eq().GetStrongerXing(piece), k.starsAfter);
    EXPECT_EQ(toasts.toasts(), std::vector<std::string>{k.toast});
    const auto expected = k.starEvents ? std::vector<E>{E::FlushAttribute, E::EquipStrong} : std::vector<E>{};
    EXPECT_EQ(TakeEvents({E::FlushAttribute, E::EquipStrong}), expected);
    Settle();
  }
}

// The fifth star still shows in white and the sixth in green, so the colour follows the star count
// reached and not the piece, which is the same in both attempts.
TEST_F(EquipmentRules, ASuccessColoursItsTextWithTheQualityOfTheNewStarBand) {
  Add(kGongJu);
  const int piece = Add(kZiDian);
  GiveStars(piece, 4);
  Script({0.0f});
  EXPECT_TRUE(Eq().ExecuteStronger(piece));
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"<color=#ffffff>强化成功，5星</color>"});
  EXPECT_EQ(TakeEvents({E::FlushAttribute, E::EquipStrong}), (std::vector<E>{E::FlushAttribute, E::EquipStrong}));
  toasts.Clear();
  Script({0.0f});
  EXPECT_TRUE(Eq().ExecuteStronger(piece));
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"<color=#519d2d>强化成功，6星</color>"});
}

// Each row blocks the attempt for one reason while the other conditions are met, so the toast
// shows which check refused it. A refusal must spend no silver and mark neither module for saving.
TEST_F(EquipmentRules, ARefusedAttemptChangesNothing) {
  struct Case {
    const char* what;
    int trinkets;
    int silverLeft;
    int starsBefore;
    std::vector<std::string> toasts;
  };
  // A white spear: 200 silver an attempt, at most 5 stars.
  const Case cases[] = {
      {"at the maximum", 1, 1000000, 5, {}},
      {"short of silver", 1, 199, 0, {"银两不足"}},
      {"no ShouYi", 0, 1000000, 0, {"手艺不足"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const int trinket = Add(kGongJu);
    const int piece = Add(kChangQiang);
    Silver(1000000);
    // The stars are bought while trinket and silver are still there. Only afterwards does the row
    // take away what it wants to be missing.
    GiveStars(piece, k.starsBefore);
    // Every earlier row left its trinket in the bag, so three are owned by the last row. The large
    // amount removes them all and brings ShouYi to 0.
    if (k.trinkets == 0) Cur().SubValue(kGongJu, 1000, true);
    (void)trinket;
    // Takes off everything above silverLeft, so the refill above must still exceed that after the
    // stars are paid. The 199 of the second row is one short of the price of 200.
    Cur().SubValue(CurrencyEnum::YinLiang, Cur().GetValue(CurrencyEnum::YinLiang) - k.silverLeft, true);
    Settle();
    // A winning draw, so that a false answer can only come from a refusal and not from a lost
    // roll.
    Script({0.0f});
    EXPECT_FALSE(Eq().ExecuteStronger(piece));
    EXPECT_EQ(Eq().GetStrongerXing(piece), k.starsBefore);
    EXPECT_EQ(Silvers(), std::to_string(k.silverLeft));
    EXPECT_EQ(toasts.toasts(), k.toasts);
    EXPECT_FALSE(SavedAndFlush(DataEnum::Equipment));
    EXPECT_FALSE(SavedAndFlush(DataEnum::Currency));
  }
}

// Each row names the full outcome of one wear or take-off: toasts, events in order, the id told to
// listeners and the weapon switch. Weapon rows raise WearEquipChange last, while armour rows raise
// it first.
TEST_F(EquipmentRules, EachBranchOfWearingAndTakingOffShowsAndRaisesItsOwn) {
  struct Case {
    const char* what;
    std::vector<int> before;  // pieces worn first, in order
    // When null, the row puts on wearItem instead.
    std::function<void(Currency&, Equipment&, const std::vector<int>&)> act;
    int wearItem;  // the piece put on by `act` (0: none)
    std::vector<std::string> toasts;
    std::vector<E> events;
    std::string equipId;  // of WearEquipChange
    // The weapon ids announced by the switch. Taking a weapon off announces 100, the default
    // weapon, and armour announces none.
    std::vector<int> switchedTo;
    int counted;
  };
  auto putOn = [this](int index) {
    Cur().GetItemIdWithIndex(index) < 41000 ? Eq().EquipWeapon(index) : Eq().EquipHuJia(index);
  };
  const std::string up = "<#5D9343>", down = "<#A30000>";
  // The toasts show the net change, gains before losses. Going from the sword (attack 20) to the
  // spear (speed 7) gives +7 and -20, so the total reads -13. Where both pieces give the same
  // attribute there is one line with the difference, such as 20 to 30 for +10.
  const Case cases[] = {
      {"a first weapon", {}, nullptr, kQingGang,
       {"装备<#5679ff>青钢剑</color>", "战力" + up + "+20</color>", "攻击" + up + "+20</color>"},
       {E::SwitchWeapon, E::FlushAttribute, E::WearEquipChange}, "2", {2}, 1},
      {"a weapon of the same attribute", {kQingGang}, nullptr, kZiDian,
       {"装备<#519d2d>紫电剑</color>", "战力" + up + "+10</color>", "攻击" + up + "+10</color>"},
       {E::SwitchWeapon, E::FlushAttribute, E::WearEquipChange}, "5", {5}, 1},
      {"a weapon of another attribute", {kQingGang}, nullptr, kChangQiang,
       {"装备<#ffffff>长枪</color>", "战力" + down + "-13</color>", "速度" + up + "+7</color>",
        "攻击" + down + "-20</color>"},
       {E::SwitchWeapon, E::FlushAttribute, E::WearEquipChange}, "4", {4}, 1},
      {"a first armour", {}, nullptr, kBuJia,
       {"装备<#ffffff>布甲</color>", "战力" + up + "+8</color>", "内力" + up + "+8</color>"},
       {E::WearEquipChange, E::FlushAttribute}, "6", {}, 0},
      {"an armour of the same attribute", {kBuJia}, nullptr, kPiJia,
       {"装备<#519d2d>皮甲</color>", "战力" + up + "+4</color>", "内力" + up + "+4</color>"},
       {E::WearEquipChange, E::FlushAttribute}, "7", {}, 0},
      {"an armour of another attribute", {kBuJia}, nullptr, kHuXin,
       {"装备<#ffffff>护心镜</color>", "战力" + down + "-2</color>", "根骨" + up + "+6</color>",
        "内力" + down + "-8</color>"},
       {E::WearEquipChange}, "8", {}, 0},
      {"taking the weapon off", {kQingGang},
       [](Currency&, Equipment& eq, const std::vector<int>&) { eq.EmptyWeapon(); }, 0,
       {"卸下<#5679ff>青钢剑</color>", "战力" + down + "-20</color>", "攻击" + down + "-20</color>"},
       {E::SwitchWeapon, E::FlushAttribute, E::WearEquipChange}, "2", {100}, 0},
      {"taking the armour off", {kBuJia},
       [](Currency&, Equipment& eq, const std::vector<int>&) { eq.EmptyHuJia(); }, 0,
       {"卸下<#ffffff>布甲</color>", "战力" + down + "-8</color>", "内力" + down + "-8</color>"},
       {E::WearEquipChange, E::FlushAttribute}, "6", {}, 0},
      {"taking off a weapon whose piece is gone", {kQingGang},
       [](Currency& cur, Equipment& eq, const std::vector<int>& idx) {
         // Removes the piece from the bag while the slot still holds its index. Taking it off then
         // has no name or attributes to show, so there is no toast and the id is "0", but the
         // events are still raised.
         cur.SubValueWithIndex(idx[0]);
         eq.EmptyWeapon();
       },
       0, {}, {E::SwitchWeapon, E::FlushAttribute, E::WearEquipChange}, "0", {100}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Starts each row from fresh data, so no worn piece or star of the previous row changes the
    // differences shown.
    PlayerData::ResetAllInit().CtorLastCheck();
    std::vector<int> worn;
    for (int item : k.before) {
      worn.push_back(Add(item));
      putOn(worn.back());
    }
    // Added before the settling, so that only the wearing itself is measured and not the arrival
    // of the piece.
    int index = k.wearItem ? Add(k.wearItem) : 0;
    Settle();
    // Taken after the earlier pieces are worn, because putting on a first weapon counts too.
    const int countBefore = WornCount();
    if (k.act) k.act(Cur(), Eq(), worn);
    else putOn(index);

    EXPECT_EQ(toasts.toasts(), k.toasts);
    std::vector<std::string> changeTexts;
    for (const auto& e : events.events())
      if (e.type == E::WearEquipChange) changeTexts.push_back(e.info);
    EXPECT_EQ(changeTexts, std::vector<std::string>{k.equipId});
    EXPECT_EQ(TakeEvents({E::SwitchWeapon, E::FlushAttribute, E::WearEquipChange}), k.events);
    EXPECT_EQ(switchedTo, k.switchedTo);
    EXPECT_EQ(WornCount() - countBefore, k.counted);
    EXPECT_TRUE(SavedAndFlush(DataEnum::Equipment));
    if (k.wearItem) {
      const bool weapon = k.wearItem < 41000;
      EXPECT_EQ(weapon ? Eq().GetEquipWeaponIndex() : Eq().GetEquipHuJiaIndex(), index);
    } else {
      // Rows without a wearItem take something off, and id "6" marks the one that removes armour.
      // A new armour row with another piece would need this choice widened, or it would look at
      // the weapon slot.
      EXPECT_EQ(k.equipId == "6" ? Eq().GetEquipHuJiaIndex() : Eq().GetEquipWeaponIndex(), 0);
    }
  }
}

// Separates three states: an empty slot answers as the default weapon 100 of type Jian, a worn
// piece answers for itself, and a slot whose piece has left the bag answers None and 0.
TEST_F(EquipmentRules, TheWornWeaponAnswersItsTypeIdAndHitEffect) {
  EXPECT_EQ(Eq().GetEquipWeaponEquipId(), 100);  // the default weapon
  EXPECT_EQ(Eq().GetEquipWeaponType(), EWeaponType::Jian);
  EXPECT_EQ(Eq().GetHitEffectName(), "HitEffect");
  EXPECT_EQ(Eq().GetEquipHuJiaEquipId(), 0);
  const int red = Add(kTieJian);
  Eq().EquipWeapon(red);
  EXPECT_TRUE(Eq().IsEquipRedWeapon());
  EXPECT_EQ(Eq().GetHitEffectName(), "ShenQiHitEffect");
  const int spear = Add(kChangQiang);
  Eq().EquipWeapon(spear);
  EXPECT_EQ(Eq().GetEquipWeaponType(), EWeaponType::Qiang);
  EXPECT_EQ(Eq().GetEquipWeaponCriticalLv(), 1);
  // The slot index stays set here, so the answers below do not fall back to the default weapon as
  // they did at the start.
  Cur().SubValueWithIndex(spear);
  EXPECT_EQ(Eq().GetEquipWeaponType(), EWeaponType::None);
  EXPECT_EQ(Eq().GetEquipWeaponEquipId(), 0);
  EXPECT_FALSE(Eq().IsEquipRedWeapon());
}

TEST_F(EquipmentRules, SlotAttributesCountTheStarBonusOfTheProvidedAttributeOnly) {
  Add(kGongJu);
  const int sword = Add(kQingGang), armour = Add(kBuJia);
  // The bonus per star depends on the band: the first five stars give 5 each and the next two 15
  // each, so 55 on top of the base 20.
  GiveStars(sword, 7);   // 5 x 5 + 2 x 15
  GiveStars(armour, 2);  // 2 x 4
  // Nothing is worn yet, so owning a starred sword adds nothing.
  EXPECT_EQ(Eq().GetEquipTotalAttribute(EAttribute::Atk), 0);
  Eq().EquipWeapon(sword);
  Eq().EquipHuJia(armour);
  EXPECT_EQ(Eq().GetEquipWeaponAttribute(EAttribute::Atk), 20 + 55);
  EXPECT_EQ(Eq().GetWeaponStrongAttr(sword, EAttribute::Atk), 55);
  EXPECT_EQ(Eq().GetEquipHuJiaAttribute(EAttribute::NeiLi), 8 + 8);
  EXPECT_EQ(Eq().GetHuJiaStrongAttr(armour, EAttribute::NeiLi), 8);
  // The armour gives NeiLi alone, so its stars must not leak into another attribute.
  EXPECT_EQ(Eq().GetHuJiaStrongAttr(armour, EAttribute::Atk), 0);
  EXPECT_EQ(Eq().GetEquipTotalAttribute(EAttribute::Speed), 0);
  // Every owned trinket counts, duplicates included; worn pieces do not.
  Add(kGongJu);
  Add(50001);
  EXPECT_EQ(Eq().GetQiWuAttribute(EAttribute::ShouYi), 20);
  EXPECT_EQ(Eq().GetQiWuAttribute(EAttribute::Atk), 5);
}

TEST_F(EquipmentRules, TheCriticalRatioAndItsShowNumberComeFromTheWornTypesLevel) {
  struct Case {
    const char* what;
    int level;
    std::vector<int> artifacts;
    float critical;
    const char* show;
  };
  const Case cases[] = {
      {"level 1", 1, {}, 0.05f, "5.0"},
      {"level 2: 5.25 rounds to even", 2, {}, 0.0525f, "5.2"},
      {"level 3: 5.35 rounds up", 3, {}, 0.0535f, "5.4"},
      {"level 2 with +1%", 2, {4}, 0.0525f + 0.01f, "6.2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    OwnArtifacts(k.artifacts);
    // Set directly, since raising the level by play would need growth rolls.
    Eq()._Data.jianCriticalLv = k.level;
    EXPECT_FLOAT_EQ(Eq().GetEquipWeaponCritical(), k.critical);
    EXPECT_EQ(Eq().GetEquipWeaponCriticalShowNumber(), k.show);
  }
}

TEST_F(EquipmentRules, TheCriticalRollAnswersADrawAtOrBelowTheRatio) {
  struct Case {
    std::vector<int> artifacts;
    // 0.055 lies between 0.05 without the artifact and 0.06 with it, so the same draw misses in
    // one row and hits in the other.
    float between;  // a draw between the ratios without and with the artifact
    bool critical;
  };
  const Case cases[] = {{{}, 0.055f, false}, {{4}, 0.055f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "artifacts " << k.artifacts.size());
    OwnArtifacts(k.artifacts);
    const float ratio = Eq().GetEquipWeaponCritical();
    // One draw for each of the three rolls below: exactly the ratio, the next float up, and the
    // value in between. The ratio is a float itself, so its direct neighbour is the first draw
    // that misses.
    Script({ratio, std::nextafter(ratio, 1.0f), k.between});
    EXPECT_TRUE(Eq().ComputeEquipWeaponIsCritical());
    EXPECT_FALSE(Eq().ComputeEquipWeaponIsCritical());
    EXPECT_EQ(Eq().ComputeEquipWeaponIsCritical(), k.critical);
  }
}

// A ratio of 0 must never hit. By the at-or-below rule a draw of 0 would count as a hit, so this
// pins the exception for both the critical roll and the growth roll.
TEST_F(EquipmentRules, LevelZeroOfAWeaponWithoutTypeCountsAsRatioZero) {
  const int spear = Add(kChangQiang);
  Eq().EquipWeapon(spear);
  Cur().SubValueWithIndex(spear);
  Settle();
  EXPECT_EQ(Eq().GetEquipWeaponCriticalLv(), 0);
  EXPECT_EQ(Eq().GetEquipWeaponCritical(), 0.0f);
  EXPECT_EQ(Eq().GetEquipWeaponCriticalShowNumber(), "0.0");
  Script({0.0f, 0.0f});
  EXPECT_FALSE(Eq().ComputeEquipWeaponIsCritical());
  EXPECT_FALSE(Eq().ComputeEquipWeaponIsPromoteCritical());
  EXPECT_FALSE(SavedAndFlush(DataEnum::Equipment));
}

// Only the level of the worn type may grow, here Jian by way of the default weapon. The toast
// gives the ratio after the growth, so going from level 1 to 2 reads 5.2%.
TEST_F(EquipmentRules, ACriticalGrowthRaisesTheWornTypesLevelUntilTheLastRow) {
  struct Case {
    const char* what;
    int level;
    float draw;
    bool grows;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {
      {"level 1 grows at a draw within 0.3", 1, 0.2f, true, {"暴击率提升至5.2%"}},
      {"level 1 stays at a draw above 0.3", 1, 0.31f, false, {}},
      {"level 2 grows", 2, 0.0f, true, {"暴击率提升至5.4%"}},
      {"the last row never grows", 3, 0.0f, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Eq()._Data.jianCriticalLv = k.level;
    // Set to a known level so that a growth written to the wrong type would show.
    Eq()._Data.qiangCriticalLv = 1;
    Settle();
    Script({k.draw});
    EXPECT_EQ(Eq().ComputeEquipWeaponIsPromoteCritical(), k.grows);
    EXPECT_EQ(Eq()._Data.jianCriticalLv, k.level + (k.grows ? 1 : 0));
    EXPECT_EQ(Eq()._Data.qiangCriticalLv, 1);
    EXPECT_EQ(toasts.toasts(), k.toasts);
    EXPECT_EQ(events.Count(E::PromoteCritical), k.grows ? 1u : 0u);
    EXPECT_EQ(SavedAndFlush(DataEnum::Equipment), k.grows);
  }
}

// A worn index with no piece behind it is reset to 0 and the repair is saved, while an index that
// is still valid and the star records stay as loaded.
TEST_F(EquipmentRules, ThePostLoadCheckClearsTheIndexesOfVanishedPiecesAndSaves) {
  const int sword = Add(kQingGang), armour = Add(kBuJia);
  Eq().EquipWeapon(sword);
  Eq().EquipHuJia(armour);
  // Writes the bag out first so the armour is there after the reload, and leaves no pending save
  // that could replace the document planted next.
  Flush();
  // The sword's index plus 100 belongs to no piece, whereas the armour's index is real.
  fake().stored["Equipment"] = R"({"equipWeaponIndex":)" + std::to_string(sword + 100) + R"(,"equipHuJiaIndex":)" +
                               std::to_string(armour) + R"(,"equipItems":[{"itemIndex":5,"strongerXing":2}]})";
  // Dropping the instance forces the next build to read the stored documents, and the check then
  // compares the worn indexes with the loaded bag.
  PlayerData::ResetInstance();
  Build().CtorLastCheck();
  EXPECT_EQ(Eq().GetEquipWeaponIndex(), 0);
  EXPECT_EQ(Eq().GetEquipHuJiaIndex(), armour);
  EXPECT_EQ(Eq().GetStrongerXing(5), 2);
  EXPECT_TRUE(SavedAndFlush(DataEnum::Equipment));
  EXPECT_NE(fake().stored["Equipment"].find(R"("equipWeaponIndex":0,)"), std::string::npos);
}

// Stars are keyed by piece index. A stored piece keeps its index through the rebirth, so its
// record must survive, the other records must go, and no new piece may be given that index.
TEST_F(EquipmentRules, ARebirthKeepsOnlyTheStarsOfStoredPiecesAndNeverHandsThemToANewPiece) {
  Add(kGongJu);
  Silver(2000000);  // a red piece costs 500000 an attempt
  const int stored = Add(kQingGang), red = Add(kTieJian), plain = Add(kZiDian);
  GiveStars(stored, 3);
  GiveStars(red, 2);
  GiveStars(plain, 1);
  Eq().EquipWeapon(red);
  // Raised above 1 so that the reset of the critical levels can be seen.
  Eq()._Data.jianCriticalLv = 3;
  Eq()._Data.daoCriticalLv = 2;
  Tower().UnlockSlot(101);
  // Storing takes the piece out of the bag, which is what sets it apart from the other two at the
  // rebirth.
  ASSERT_TRUE(Tower().AddItemToSlot(101, Cur().GetItemWithIndex(stored)));
  Settle();

  PlayerData::Instance().Restart();
  EXPECT_EQ(Eq().GetStrongerXing(stored), 3);
  EXPECT_EQ(Eq()._Data.equipItems.size(), 1u);
  EXPECT_EQ(Eq().GetEquipWeaponIndex(), 0);
  EXPECT_EQ(Eq()._Data.jianCriticalLv, 1);
  EXPECT_EQ(Eq()._Data.qiangCriticalLv, 1);
  EXPECT_EQ(Eq()._Data.daoCriticalLv, 1);
  // The red sword came back as a new piece with no stars; no new piece takes a stored index.
  const Currency::ItemList* pieces = Cur().GetItemsWithType(EBagItemType::Equipment);
  ASSERT_NE(pieces, nullptr);
  ASSERT_EQ(pieces->size(), 1u);
  const auto& back = pieces->front();
  EXPECT_EQ(back->configId, kTieJian);
  EXPECT_NE(back->index, red);
  EXPECT_EQ(Eq().GetStrongerXing(back->index), 0);
  // Hands out more indexes after the rebirth. One equal to the stored index would make a new piece
  // start with the 3 stars.
  for (int i = 0; i < 5; ++i) Add(kQingGang);
  for (const auto& rec : Cur().GetAllItems()) EXPECT_NE(rec->index, stored) << rec->configId;
  EXPECT_TRUE(SavedAndFlush(DataEnum::Equipment));
}

}  // namespace

namespace {
class TrinketToasts : public testing_support::EquipFixture {};

// A trinket takes effect on arrival, so adding it toasts and raises FlushAttribute once. A weapon
// works only when worn, so the last row expects neither.
TEST_F(TrinketToasts, ATrinketAddedToastsItsAttributeOrTheFortuneText) {
  struct Case {
    int item;
    std::vector<std::string> toasts;
  };
  const Case cases[] = {{50002, {"手艺<#5D9343>+10</color>"}}, {50003, {"福缘提升"}}, {40002, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.item);
    Settle();
    Add(k.item);
    EXPECT_EQ(toasts.toasts(), k.toasts);
    EXPECT_EQ(events.Count(CV_EventType::FlushAttribute), k.toasts.empty() ? 0u : 1u);
  }
}
}  // namespace
