// The martial-art rules: learning, the costs, the root-bone requirement, the level-up with its
// payment, the active-art choice, the red dots, the imprint and the post-load check.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "config/ConfigEnums.h"
#include "core/GameHooks.h"
#include "data/Currency.h"
#include "data/Equipment.h"
#include "data/SystemOpen.h"
#include "support/data/ArtsFixture.h"

namespace {
using testing_support::ArtsFixture;

// Tests plant stored documents first and then call Start, because the post-load check works on
// what was planted. Records handed out by the module are its own, so a test can set a level or
// value directly and the next call sees it.
class WuXueRules : public ArtsFixture {
 protected:
  // Learns without tips (second argument) and without a new mark (third), then returns the stored
  // record. Writing to the returned record changes the module's data.
  std::shared_ptr<WuXueItemData> Learn(int id) {
    Arts().AddWuXue(id, false, false);
    return Arts().GetWuXue(id);
  }
  // Levels up one step at a time without payment. It does nothing when the level is already
  // reached, and it relies on each Upgrade raising the level, or the loop would not end.
  void UpgradeTo(int id, int lv) {
    while (Arts().GetWuXueLevel(id) < lv) Arts().Upgrade(id, false);
  }
  // Keeps the list's order, so comparing ids also checks the sorting.
  std::vector<int> Ids(const WuXueData::List& list) {
    std::vector<int> ids;
    for (const auto& r : list) ids.push_back(r->id);
    return ids;
  }
};

TEST_F(WuXueRules, LearningAndUpgradingGrowTheThreeValues) {
  WuXue& w = Start();
  auto rec = w.GetWuXue(30010);  // the default art, learned by the post-load check
  ASSERT_NE(rec, nullptr);
  // qianli 20: ceil(20 x 1.05) at learning, ceil(n x 20 x 1.05) after each level-up.
  struct Row {
    int lv, attr1, attr2;
  };
  // Rows must climb in level, since one record is carried through all of them and UpgradeTo cannot
  // lower it. The second and third values are n x 21: level 12 gives 252 and level 50 gives 1050.
  for (Row r : {Row{1, 10, 21}, Row{2, 18, 42}, Row{5, 46, 105}, Row{10, 107, 210}, Row{11, 121, 231},
                Row{12, 135, 252}, Row{49, 950, 1029}, Row{50, 967, 1050}}) {
    UpgradeTo(30010, r.lv);
    SCOPED_TRACE(r.lv);
    // The pointer taken before the loop is still the live record, so level-ups write into it
    // rather than replace it.
    EXPECT_EQ(rec->curAttribute1Value, r.attr1);
    EXPECT_EQ(rec->curAttribute2Value, r.attr2);
    EXPECT_EQ(rec->curAttribute3Value, r.attr2);
  }
}

TEST_F(WuXueRules, CostsFollowTheTableThenTheFibonacciSeriesThenTheCubes) {
  WuXue& w = Start();
  Learn(30400);
  struct Row {
    int id;
    std::vector<std::string> costs;  // level 1 -> 2, 2 -> 3, ...
  };
  // From the third cost on, each is the sum of the two before: 100 + 150 = 250, 150 + 250 = 400,
  // 250 + 400 = 650. The lightness art 30400 runs through the same series doubled.
  for (const Row& r : {Row{30010, {"100", "150", "250", "400", "650"}}, Row{30400, {"200", "300", "500", "800", "1300"}}}) {
    for (size_t i = 0; i < r.costs.size(); ++i) {
      SCOPED_TRACE(std::to_string(r.id) + " from level " + std::to_string(i + 1));
      ASSERT_EQ(w.GetWuXueLevel(r.id), static_cast<int>(i + 1));
      // The cost is read before Upgrade, which shifts the recorded costs that the next sum is
      // built from.
      EXPECT_EQ(w.GetUpgradeResume(r.id, w.GetWuXueLevel(r.id)).get_str(), r.costs[i]);
      w.Upgrade(r.id, false);
    }
  }
  // The recorded cost texts leave out the doubling of the lightness art.
  EXPECT_EQ(w.GetWuXue(30400)->lastResume, "650");
  // After five level-ups the last two charged costs were 1300 and 800; the record holds their
  // plain halves, 650 and 400, so the series itself never grows from doubled numbers.
  EXPECT_EQ(w.GetWuXue(30400)->lastlastResume, "400");
  // Red (q = 6): 11^3 x 49 / 7 and 91^3 x (120 x 7 / 100), truncated.
  EXPECT_EQ(w.GetUpgradeResume(30060, 10).get_str(), "9317");
  // The formula takes the level being reached, so level 90 uses n = 91: 753571 x 8.4 = 6329996.4,
  // cut to 6329996.
  EXPECT_EQ(w.GetUpgradeResume(30060, 90).get_str(), "6329996");
  // For a sword art inside the 32-bit range both cost calls agree.
  EXPECT_EQ(w.GetUpgradeResumeNoType(30060, 90).get_str(), "6329996");
  // Truncation comes before doubling: 1331 x 4 / 7 = 760.57 becomes 760 and then 1520. Doubling
  // first would give 1521.
  EXPECT_EQ(w.GetUpgradeResume(30410, 10).get_str(), "1520");  // trunc(11^3 x 4 / 7) = 760, doubled
}

TEST_F(WuXueRules, TheCostWithoutTheKindStopsAtThe32BitBoundWhereTheFullCostGoesOn) {
  WuXue& w = Start();
  // n = 2000 of a Red art: about 9.5e11, beyond the 32-bit form.
  EXPECT_EQ(w.GetUpgradeResumeNoType(30060, 1999).get_str(), std::to_string(std::numeric_limits<int32_t>::max()));
  // The full cost is a big integer, so it keeps growing past the bound at which the other form is
  // held.
  mpz_class full = w.GetUpgradeResume(30060, 1999);
  EXPECT_GT(full, mpz_class(std::numeric_limits<int32_t>::max()));
  // At n = 2000 the factor is (2 x 1919 + 100) x 7 / 100 = 275.66. The same expression gives the
  // 120 x 7 / 100 used for n = 91 above.
  double exact = 2000.0 * 2000 * 2000 * ((2.0 * (2000 - 81) + 100) * 7.0 / 100);
  EXPECT_EQ(full, mpz_class(exact));
}

TEST_F(WuXueRules, RootBoneNeedOfTheNextLevel) {
  WuXue& w = Start();
  struct Row {
    int id, lv, need;
  };
  Learn(30030);
  Learn(30400);
  for (Row r : {Row{30030, 39, 479}, Row{30030, 40, 503}, Row{30400, 4, 63}}) {
    // Setting the level directly skips the upgrades on the way. The need belongs to the level
    // after this one, and it is looked up from the art's current level.
    w.GetWuXue(r.id)->lv = r.lv;
    EXPECT_EQ(w.GetGenJiNeed(r.id), r.need) << r.id << " at level " << r.lv;
  }
}

TEST_F(WuXueRules, AnUpgradeNeedsTheRootBoneFromNeedGenJiLvOnAndThePlainCostInSilver) {
  // A million in silver keeps the cost out of the way, so the first checks depend on root bone
  // alone.
  Plant({{"Currency", Silver("1000000")}});
  WuXue& w = Start();
  auto sword = w.GetWuXue(30010);
  auto body = Learn(30410);  // lightness: its third value is root bone
  // Zero root bone makes the pass at level 14 meaningful: any requirement at all would fail it.
  body->curAttribute3Value = 0;
  sword->lv = 14;  // below need_genji_lv 15: no requirement
  EXPECT_TRUE(w.CheckWuXueUpgade(30010));
  sword->lv = 15;
  // The need is asked from the module, and the two checks below sit on its edge: one short is
  // refused, the exact amount is enough.
  int need = w.GetGenJiNeed(30010);
  body->curAttribute3Value = need - 1;
  EXPECT_FALSE(w.CheckWuXueUpgade(30010));
  body->curAttribute3Value = need;
  EXPECT_TRUE(w.CheckWuXueUpgade(30010));
  // The silver covers the plain cost or the art waits.
  sword->lv = 2000;
  EXPECT_FALSE(w.CheckWuXueUpgade(30010));
  // A quality row without a level for the root bone never asks for it.
  auto q2 = Learn(30400);
  // Level 60 is far past the 15 at which the sword art begins to ask, yet this one passes with
  // root bone 0.
  q2->lv = 60;
  body->curAttribute3Value = 0;
  EXPECT_TRUE(w.CheckWuXueUpgade(30400));
}

TEST_F(WuXueRules, TheUpgradePaysTheCostTimesOnePointZeroFiveAndTheSilverStopsAtZero) {
  // The silver is chosen between the two amounts: 10000 covers the plain cost of 9800 but not the
  // 10290 that is taken.
  Plant({{"Currency", Silver("10000")}});
  WuXue& w = Start();
  auto rec = w.GetWuXue(30010);
  rec->lv = 5;
  // The next cost comes from these two texts: 5000 + 4800 = 9800. They must be set before the cost
  // is asked for.
  rec->lastResume = "5000";
  rec->lastlastResume = "4800";
  ASSERT_EQ(w.GetUpgradeResume(30010, 5).get_str(), "9800");
  // The check compares the silver with the plain 9800, so it passes although the payment will be
  // larger.
  ASSERT_TRUE(w.CheckWuXueUpgade(30010));
  w.Upgrade(30010, true);  // takes trunc(9800 x 1.05) = 10290 of 10000
  // 10000 - 10290 would be -290; the balance ends at 0 instead and the level-up still goes
  // through.
  EXPECT_EQ(SilverHeld(), "0");
  EXPECT_EQ(rec->lv, 6);
  // The recorded cost is the plain 9800, without the factor 1.05, and the former last cost moves
  // one place back.
  EXPECT_EQ(rec->lastResume, "9800");
  EXPECT_EQ(rec->lastlastResume, "5000");
  EXPECT_TRUE(SavedAndFlush(DataEnum::WuXue));
  // Without payment the silver stays.
  w.Upgrade(30010, false);
  // With no silver left the level still rises from 6 to 7, so an Upgrade without payment does not
  // ask for funds. Callers check first with CheckWuXueUpgade.
  EXPECT_EQ(SilverHeld(), "0");
  EXPECT_EQ(rec->lv, 7);
}

TEST_F(WuXueRules, TheActiveArtIsTheHighestFirstValueTheEarlierOneOnATie) {
  // One stored sword list with the active id saved beside it, and what the refresh should make of
  // them. sortFirst asks for a sorted list beforehand; errorLine says whether the refresh should
  // log that it found no art.
  struct Case {
    const char* name;
    const char* jian;
    int active;
    bool sortFirst;
    int expected;
    bool errorLine;
  };
  // Builds one stored record with only the fields the choice needs.
  auto art = [](int id, int attr1) {
    return R"({"id":)" + std::to_string(id) + R"(,"lv":1,"curAttribute1Value":)" + std::to_string(attr1) + "}";
  };
  // The cases hold c_str() pointers into these strings, so the strings must outlive the loop and
  // stay unchanged. The list order matters as well: 30011 stands before 30010 here.
  const std::string tie = "[" + art(30011, 10) + "," + art(30010, 10) + "]";
  const std::string zero = "[" + art(30012, 0) + "," + art(30010, 5) + "]";
  const std::string none = "[" + art(30012, 0) + "]";
  const std::string higher = "[" + art(30010, 10) + "," + art(30011, 11) + "]";
  std::vector<Case> cases{
      {"tie: the earlier in the stored list", tie.c_str(), 30010, false, 30011, false},
      {"tie after a sorted request: the active art first", tie.c_str(), 30010, true, 30010, false},
      {"a first value of 0 is never active", zero.c_str(), 30012, false, 30010, false},
      {"none eligible: the old id stays", none.c_str(), 30011, false, 30011, true},
      {"the higher value wins", higher.c_str(), 30010, true, 30011, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own document: the old player data is dropped and pending saves are
    // flushed before the next one is planted.
    PlayerData::ResetInstance();
    Flush();
    Plant({{"WuXue", std::string(R"({"jian":)") + c.jian + R"(,"equipWeaponWuXueId":)" + std::to_string(c.active) + "}"}});
    // The refresh has to see the list as planted. A default art learned in between, with its first
    // value of 10, would be eligible and spoil the fourth case.
    Build();
    WuXue& w = Arts();
    // The result is not needed, only the side effect: sorting moves the active 30010 to the front
    // of the stored list, so the tie then goes to it instead of 30011.
    if (c.sortFirst) w.GetWuXueList(EWuXueType::Jian, true);
    // Cleared late so that an error line can only come from the refresh below.
    log.Clear();
    w.RefreshQiYongWeaponWuXue();
    EXPECT_EQ(w.GetSafeQiYongWeaponWuXue(), c.expected);
    EXPECT_EQ(log.Contains("当前找不到可启用的武学", engine::LogLevel::Error), c.errorLine);
  }
}

TEST_F(WuXueRules, ASortedRequestSortsTheStoredListActiveArtFirstThenById) {
  // 30010 has the highest first value, 9, and 30011 is active, so the expected order tells sorting
  // by id from sorting by value.
  Plant({{"WuXue", R"({"jian":[{"id":30030,"lv":1,"curAttribute1Value":1},{"id":30011,"lv":1,"curAttribute1Value":1},)"
                   R"({"id":30010,"lv":1,"curAttribute1Value":9}],"equipWeaponWuXueId":30011})"}});
  Build();
  WuXue& w = Arts();
  // Without the sort flag the stored order comes back unchanged.
  EXPECT_EQ(Ids(w.GetWuXueList(EWuXueType::Jian, false)), (std::vector<int>{30030, 30011, 30010}));
  w.GetWuXueList(EWuXueType::Jian, true);
  // Reads the stored list itself, not the returned one, because the sort is done in place and so
  // also decides later ties.
  EXPECT_EQ(Ids(w._Data.jian), (std::vector<int>{30011, 30010, 30030}));
}

TEST_F(WuXueRules, ChoosingAnotherArtToastsItsNameAndRaisesSwitchWuXue) {
  WuXue& w = Start();
  toasts.Clear();
  events.Clear();
  auto rec = Learn(30011);  // equal first value: the default art stays
  EXPECT_EQ(w.GetSafeQiYongWeaponWuXue(), 30010);
  EXPECT_TRUE(toasts.toasts().empty());
  // Raising the value does not switch the art by itself; the refresh compares 11 with the default
  // art's 10 and then switches.
  rec->curAttribute1Value = 11;
  w.RefreshQiYongWeaponWuXue();
  EXPECT_EQ(w.GetSafeQiYongWeaponWuXue(), 30011);
  // Comparing the whole list also proves that the refresh shows one text and no other.
  EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"启用武学：<#ffffff>落雁剑法</color>"});
  EXPECT_EQ(TakeEvents({CV_EventType::SwitchWuXue}).size(), 1u);
  // The lightness and inner arts have active arts of their own.
  Learn(30410);
  Learn(30500);
  // Each of the two arts becomes active on being learned, while the weapon art chosen before stays
  // 30011.
  EXPECT_EQ(w.GetQiYongQingGoangWuXueId(), 30410);
  EXPECT_EQ(w.GetQiYongNeiGongWuXueId(), 30500);
  EXPECT_EQ(w.GetSafeQiYongWeaponWuXue(), 30011);
}

TEST_F(WuXueRules, TheWornWeaponsKindChoosesTheArtAndALostPieceFallsBackToTheDefaultWeapon) {
  // The spear 40002 lies in the bag at index 1, and the worn weapon is stored as that bag index,
  // not as the item's id.
  Plant({{"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"0"},{"configId":40002,"index":1,"cnt":1}],"index":2})"},
         {"Equipment", R"({"equipWeaponIndex":1})"}});
  WuXue& w = Start();
  EXPECT_EQ(w.GetSafeQiYongWeaponWuXue(), 30010);  // no spear art yet: the error line, the sword art stays
  Learn(30100);
  EXPECT_EQ(w.GetSafeQiYongWeaponWuXue(), 30100);
  // The piece is gone: the default weapon (a sword) chooses.
  PlayerData::ResetInstance();
  // Saves still waiting from the first run are flushed before the second document is planted.
  PlatformMgr::Instance().FlushSaveCache();
  // Index 7 matches no piece in the bag, so the stored weapon counts as lost when the game starts.
  Plant({{"Equipment", R"({"equipWeaponIndex":7})"}});
  log.Clear();
  toasts.Clear();
  Start();
  EXPECT_EQ(Arts().GetSafeQiYongWeaponWuXue(), 30010);
  EXPECT_TRUE(log.Contains("Equip's weapon lose,itemIndex : 7,default to use default weapon", engine::LogLevel::Error));
  EXPECT_EQ(toasts.toasts(),
            (std::vector<std::string>{"启用武学：<#ffffff>流云剑法</color>", "装备的兵器已不在背包中，已换回默认兵器"}));
  // Index 0 stands for the default weapon, so the lost index is not kept.
  EXPECT_EQ(PlayerData::GetDataForId<Equipment>(DataEnum::Equipment).GetEquipWeaponIndex(), 0);
}

TEST_F(WuXueRules, AWeaponChangeChoosesTheActiveArtOfTheNewWeaponsKind) {
  // 1: the spear, 2: the sword.
  Plant({{"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"0"},{"configId":40002,"index":1,"cnt":1},)"
                      R"({"configId":40001,"index":2,"cnt":1}],"index":3})"}});
  Start();
  Learn(30100);
  Equipment& eq = PlayerData::GetDataForId<Equipment>(DataEnum::Equipment);
  events.Clear();
  struct Step {
    const char* what;
    // The steps act on the same Equipment in order, so each one starts from the weapon the step
    // before left on.
    std::function<void()> act;
    int active;
  };
  const Step steps[] = {
      {"the spear", [&] { eq.EquipWeapon(1); }, 30100},
      {"the sword", [&] { eq.EquipWeapon(2); }, 30010},
      {"the spear again", [&] { eq.EquipWeapon(1); }, 30100},
      {"taken off: the default sword", [&] { eq.EmptyWeapon(); }, 30010},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Arts().GetSafeQiYongWeaponWuXue(), s.active);
    // TakeEvents removes what it returns, so the count of one holds for each step and not for the
    // sum of them.
    EXPECT_EQ(TakeEvents({CV_EventType::SwitchWuXue}).size(), 1u);
  }
}

TEST_F(WuXueRules, AWeaponPieceLostWhileWornIsTakenOffAndTheDefaultWeaponChooses) {
  Plant({{"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"0"},{"configId":40002,"index":1,"cnt":1}],"index":2})"}});
  Start();
  Learn(30100);
  Equipment& eq = PlayerData::GetDataForId<Equipment>(DataEnum::Equipment);
  eq.EquipWeapon(1);
  ASSERT_EQ(Arts().GetSafeQiYongWeaponWuXue(), 30100);
  // Removes the piece from the bag while Equipment still points to index 1. Nothing is expected of
  // the weapon until the refresh below.
  PlayerData::GetCurrency().SubValueWithIndex(1);
  // Called for its flush, so the later check on the Equipment save sees only what the refresh
  // caused.
  SavedAndFlush(DataEnum::Equipment);
  events.Clear();
  toasts.Clear();
  log.Clear();

  // The refresh finds the loss, takes the weapon off and chooses again from the default weapon's
  // kind.
  Arts().RefreshQiYongWeaponWuXue();
  EXPECT_TRUE(log.Contains("Equip's weapon lose,itemIndex : 1,default to use default weapon", engine::LogLevel::Error));
  // Taken off without its own texts; the default sword's art comes back.
  EXPECT_EQ(toasts.toasts(),
            (std::vector<std::string>{"启用武学：<#ffffff>流云剑法</color>", "装备的兵器已不在背包中，已换回默认兵器"}));
  EXPECT_EQ(eq.GetEquipWeaponIndex(), 0);
  EXPECT_EQ(Arts().GetSafeQiYongWeaponWuXue(), 30010);
  std::vector<std::string> changes;
  for (const auto& e : events.events())
    if (e.type == CV_EventType::WearEquipChange) changes.push_back(e.info);
  // One change is reported, and its info is the new index, 0.
  EXPECT_EQ(changes, std::vector<std::string>{"0"});
  // Events come back in the order they were raised, not the order asked for: the art switches
  // before the weapon switch is announced.
  EXPECT_EQ(TakeEvents({CV_EventType::SwitchWeapon, CV_EventType::SwitchWuXue}),
            (std::vector<CV_EventType>{CV_EventType::SwitchWuXue, CV_EventType::SwitchWeapon}));
  EXPECT_TRUE(SavedAndFlush(DataEnum::Equipment));
  // Asked again, nothing is lost any more.
  log.Clear();
  toasts.Clear();
  // The first refresh left index 0 behind, so a second one has no lost piece to report.
  Arts().RefreshQiYongWeaponWuXue();
  EXPECT_FALSE(log.Contains("Equip's weapon lose", engine::LogLevel::Error));
  EXPECT_TRUE(toasts.toasts().empty());
}

TEST_F(WuXueRules, RedDotsOfNewAndUpgradeableArts) {
  Plant({{"Currency", Silver("0")}});
  WuXue& w = Start();
  // The third argument sets the new mark, on the art and on the flag of its kind.
  w.AddWuXue(30100, false, true);  // a new spear art
  EXPECT_TRUE(w._Data.qiangRed);
  // The upgrade dots rest on the result of this check, so it has to run again after each change of
  // silver before CheckRed is asked.
  w.CheckUpgradeDirty();
  struct Row {
    const char* key;
    bool poor, rich;  // no silver / silver for every upgrade
  };
  // Without silver the new mark lights only the art's own key, 30100; "allNew" and "qiang" stay
  // dark until the art can also be upgraded. The empty key, the unlearned 30200 and the unknown
  // "xyz" are dark in both states.
  const std::vector<Row> rows{{"", false, false},         {"allUpgrade", false, true}, {"jian", false, true},
                              {"allNew", false, true},    {"qiang", false, true},      {"dao", false, false},
                              {"qinggong", false, false}, {"neigong", false, false},   {"30010", false, true},
                              {"30100", true, true},      {"30200", false, false},     {"xyz", false, false}};
  for (const Row& r : rows) EXPECT_EQ(w.CheckRed(r.key), r.poor) << "poor: \"" << r.key << "\"";
  PlayerData::GetCurrency().AddValue(CurrencyEnum::YinLiang, mpz_class(1000), false);
  w.CheckUpgradeDirty();
  for (const Row& r : rows) EXPECT_EQ(w.CheckRed(r.key), r.rich) << "rich: \"" << r.key << "\"";
  // Seeing the art clears its mark and its kind's flag; the upgrade still shows.
  events.Clear();
  // Flushes earlier saves, so the check after RunRed shows that clearing the mark is itself saved.
  SavedAndFlush(DataEnum::WuXue);
  EXPECT_FALSE(w.RunRed("30100"));
  EXPECT_FALSE(w._Data.qiangRed);
  EXPECT_TRUE(w._Data.wuXueReds.empty());
  EXPECT_TRUE(SavedAndFlush(DataEnum::WuXue));
  EXPECT_EQ(TakeEvents({CV_EventType::FlushRed}).size(), 1u);
  PlayerData::GetCurrency().SubValue(CurrencyEnum::YinLiang, mpz_class(1000), false);
  w.CheckUpgradeDirty();
  // With the mark seen and the silver gone, neither reason for a dot is left, unlike the first
  // poor pass, where this key was lit.
  EXPECT_FALSE(w.CheckRed("30100"));
  EXPECT_FALSE(w.RunRed(""));
}

TEST_F(WuXueRules, ThePeriodicCheckRaisesItsEventOnlyOnceTheFeatureIsOpen) {
  WuXue& w = Start();
  events.Clear();
  w.CheckUpgradeDirty();
  EXPECT_TRUE(TakeEvents({CV_EventType::WuXueRedTimeToRefresh}).empty());
  auto& open = PlayerData::GetDataForId<SystemOpen>(DataEnum::SystemOpen);
  ASSERT_FALSE(open.IsOpen(ESystemType::WuXue));
  // System types count from 1 and the stored flags from 0, hence the - 1.
  open._data.data[static_cast<size_t>(ESystemType::WuXue) - 1] = true;
  w.CheckUpgradeDirty();
  EXPECT_EQ(TakeEvents({CV_EventType::WuXueRedTimeToRefresh}).size(), 1u);
}

TEST_F(WuXueRules, TheUpgradeToastsTheAttributeChangesOnlyWhileAtMostFourTextsWait) {
  WuXue& w = Start();
  // The two values sit on either side of the limit: with 4 texts waiting the changes are shown,
  // with 5 they are dropped.
  for (int pending : {4, 5}) {
    SCOPED_TRACE(pending);
    toasts.Clear();
    toasts.pending = pending;
    events.Clear();
    int before = w.GetWuXue(30010)->curAttribute1Value;
    w.Upgrade(30010, false);
    EXPECT_GT(w.GetWuXue(30010)->curAttribute1Value, before);
    EXPECT_EQ(toasts.toasts().empty(), pending > 4);
    // The events are raised in both passes, so a full text queue silences only the toasts and not
    // the listeners.
    EXPECT_EQ(TakeEvents({CV_EventType::FlushAttribute, CV_EventType::WuXueUpgrade}),
              (std::vector<CV_EventType>{CV_EventType::FlushAttribute, CV_EventType::WuXueUpgrade}));
  }
}

TEST_F(WuXueRules, LearningWithTipsToastsTheGainsMarksRedArtsAndNeverLearnsTwice) {
  WuXue& w = Start();
  toasts.Clear();
  events.Clear();
  w.AddWuXue(30060, true, true);
  // Atk moves only when the new art becomes active; JianYi sums every sword art.
  std::vector<std::string> shown = toasts.toasts();
  // Searched for rather than compared as a whole list, since other gains may be shown beside it.
  EXPECT_NE(std::find(shown.begin(), shown.end(), "剑意<#5D9343>+21</color>"), shown.end());
  EXPECT_EQ(w.GetRedQualityWuXue(), std::vector<int32_t>{30060});
  EXPECT_TRUE(w.ContainRedWuXue(30060));
  EXPECT_EQ(w._Data.wuXueReds, std::vector<int32_t>{30060});
  EXPECT_EQ(TakeEvents({CV_EventType::FlushAttribute, CV_EventType::WuXueLearn}),
            (std::vector<CV_EventType>{CV_EventType::FlushAttribute, CV_EventType::WuXueLearn}));
  // A second learning changes nothing.
  w.GetWuXue(30060)->lv = 7;
  // Flushes the first learning's save, so the later check proves that the second attempt saved
  // nothing.
  SavedAndFlush(DataEnum::WuXue);
  w.AddWuXue(30060, true, true);
  // A level of 7 shows the record was left alone; learning afresh would have put it back to 1.
  EXPECT_EQ(w.GetWuXueLevel(30060), 7);
  // Two arts are the default one and 30060, so no duplicate was added.
  EXPECT_EQ(w._Data.jian.size(), 2u);
  EXPECT_EQ(w.GetAllWuXue().size(), 2u);
  EXPECT_EQ(w.GetRedQualityWuXue().size(), 1u);
  EXPECT_FALSE(SavedAndFlush(DataEnum::WuXue));
  EXPECT_TRUE(log.Contains("art 30060 is already learned", engine::LogLevel::Debug));
}

TEST_F(WuXueRules, TheImprintAddsABookAndTakesTheMaterialsOfItsQuality) {
  // Four materials with 5 of each, so every amount taken can be read from what is left: 1, 2, 0
  // and 3.
  Plant({{"Currency", R"({"data":[{"configId":14,"index":0,"bigCnt":"5"},{"configId":15,"index":1,"bigCnt":"5"},)"
                      R"({"configId":16,"index":2,"bigCnt":"5"},{"configId":17,"index":3,"bigCnt":"5"}],"index":4})"}});
  WuXue& w = Start();
  Currency& c = PlayerData::GetCurrency();
  EXPECT_TRUE(w.TaYinWuXue(30010));
  // The book is held in the currency store under the art's own id.
  EXPECT_EQ(c.GetValue(30010), 1);
  EXPECT_EQ(c.GetValue(14), 4);
  EXPECT_EQ(c.GetValue(15), 3);
  EXPECT_EQ(c.GetValue(16), 5);  // a count of 0 takes nothing
  EXPECT_EQ(c.GetValue(17), 2);
  EXPECT_TRUE(SavedAndFlush(DataEnum::Currency));
}

TEST_F(WuXueRules, ThePostLoadCheckLearnsTheDefaultArtOnceAndAgainAfterARebirth) {
  WuXue& w = Start();
  ASSERT_EQ(w.GetAllWuXue().size(), 1u);
  EXPECT_EQ(w.GetSafeQiYongWeaponWuXue(), 30010);
  EXPECT_TRUE(w._Data.wuXueReds.empty());  // learned without a new mark
  // Level 2 tells a kept default art from one learned again at level 1.
  w.Upgrade(30010, false);
  w.AddWuXue(30060, false, false);
  // Must come before the reset below, which drops the data in memory; the next Start reads only
  // what was stored.
  Flush();
  // A later start keeps what was saved and learns nothing.
  PlayerData::ResetInstance();
  WuXue& again = Start();
  EXPECT_EQ(again.GetAllWuXue().size(), 2u);
  EXPECT_EQ(again.GetWuXueLevel(30010), 2);
  EXPECT_EQ(again._Data.jian.size(), 2u);
  // A rebirth turns the Red art into its item and the default art is learned anew.
  PlayerData::Instance().Restart();
  Flush();
  PlayerData::ResetInstance();
  WuXue& reborn = Start();
  EXPECT_EQ(reborn.GetAllWuXue().size(), 1u);
  EXPECT_EQ(reborn.GetWuXueLevel(30010), 1);
  EXPECT_TRUE(reborn.GetRedQualityWuXue().empty());
  // The art leaves the list and one item with the same id takes its place.
  EXPECT_EQ(PlayerData::GetCurrency().GetValue(30060), 1);
}

TEST_F(WuXueRules, ADocumentWithACostTextThatIsNoNumberIsKeptAsideAndTheModuleStartsAfresh) {
  Plant({{"WuXue", R"({"jian":[{"id":30010,"lv":4,"lastResume":"12x"}]})"}});
  WuXue& w = Start();
  // The stored level was 4, so level 1 shows that the whole document was set aside and not just
  // the bad cost text.
  EXPECT_EQ(w.GetWuXueLevel(30010), 1);
  EXPECT_TRUE(log.Contains("cost \"12x\" is no amount", engine::LogLevel::Error));
  Flush();
  // After the flush the unreadable document is found under a key of its own, apart from the fresh
  // data.
  EXPECT_TRUE(fake().stored.count("WuXue_unreadable_1"));
}

}  // namespace
