/*
 * Checks how the registry of table readers is built, how one merged JSON asset fills them, and
 * what remains when loading stops partway. The merged asset is an object with table keys as member
 * names and table texts as values, so each reader parses its own member out of the asset. The
 * tests build it from fixture tables and load it from text or through the asset store. The
 * registry is a singleton that keeps its rows, so tests that drive the loading themselves reset it
 * first. Readers are filled in registration order, and the completion is called once on success
 * and not at all on an error.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/AutoLangHelper.h"
#include "config/CanshuHelper.h"
#include "config/CurrencyHelper.h"
#include "config/DramaHelper.h"
#include "config/HelperMgr.h"
#include "config/Lang1Helper.h"
#include "config/Lang3Helper.h"
#include "config/LevelEnemyHelper.h"
#include "config/WuXueTaYinHelper.h"
#include "config/XianzhiHelper.h"
#include "engine/assets/AssetStore.h"
#include "engine/platform/Files.h"
#include "engine/scene/World.h"
#include "support/config/ConfigFixture.h"
#include "support/Harness.h"

using testing_support::FixtureTables;
using testing_support::LoadConfigTables;

namespace {
// One expected entry: the class name a reader is registered under and the member of the merged
// asset it reads. The key need not be unique, as the first two entries of the list share one.
struct Registration {
  const char* className;
  const char* key;
};

// Compared position by position with configKey. The order matters beyond this list, because it
// decides which readers are already filled when a bad table stops the loading. A reader added to
// the registry needs an entry here at the same position, since the sizes have to match as well.
const std::vector<Registration> kRegistrationOrder = {
    {"AutoLangHelper", "Config/lang1_cf.json"},
    {"Lang1Helper", "Config/lang1_cf.json"},
    {"Lang2Helper", "Config/lang2_cf.json"},
    {"Lang3Helper", "Config/lang3_cf.json"},
    {"CanshuHelper", "Config/canshu_cf.json"},
    {"XianzhiHelper", "Config/xianzhi_cf.json"},
    {"WeaponHelper", "Config/weapon_cf.json"},
    {"CurrencyHelper", "Config/currency_cf.json"},
    {"LevelHelper", "Config/level_cf.json"},
    {"LevelEnemyHelper", "Config/level_enemy_cf.json"},
    {"WuXueHelper", "Config/wu_xue_cf.json"},
    {"WuXueQualityTypeHelper", "Config/wu_xue_quality_type_cf.json"},
    {"WuXueTalentHelper", "Config/wu_xue_talent_cf.json"},
    {"WuXueFirstAttributeGrowthHelper", "Config/wu_xue_first_attribute_growth_cf.json"},
    {"AttributeHelper", "Config/attribute_cf.json"},
    {"YuQiHelper", "Config/yuqi_cf.json"},
    {"BagLevelHelper", "Config/bag_level_cf.json"},
    {"ItemCombineHelper", "Config/item_combine_cf.json"},
    {"EquipmentHelper", "Config/equipment_cf.json"},
    {"CriticalHelper", "Config/critical_cf.json"},
    {"ShopLvHelper", "Config/shop_lv_cf.json"},
    {"ShopItemPoolHelper", "Config/shop_item_pool_cf.json"},
    {"ShopItemFuYuanWeightHelper", "Config/shop_item_fuyuan_weight_cf.json"},
    {"GuiBinLingHelper", "Config/guibin_cf.json"},
    {"MissionHelper", "Config/mission_cf.json"},
    {"MissionTypeHelper", "Config/mission_type_cf.json"},
    {"GonggaoHelper", "Config/gonggao_cf.json"},
    {"GuidHelper", "Config/guid_cf.json"},
    {"SystemHelper", "Config/system_cf.json"},
    {"WeakGuidHelper", "Config/weak_guid_cf.json"},
    {"SystemHelpAllHelper", "Config/system_help_all_cf.json"},
    {"SystemHelpAppointHelper", "Config/system_help_appoint_cf.json"},
    {"FangshiLvHelper", "Config/fangshi_lv_cf.json"},
    {"FangshiHelper", "Config/fangshi_cf.json"},
    {"PassLvTimePingJiaHelper", "Config/pass_lv_time_pingjia_cf.json"},
    {"PassLvPowerPingJiaHelper", "Config/pass_lv_power_pingjia_cf.json"},
    {"ShenQiHelper", "Config/shenqi_cf.json"},
    {"QitianqiandaoHelper", "Config/qitianqiandao_cf.json"},
    {"EquipXingLvHelper", "Config/equip_xing_lv_cf.json"},
    {"EquipXingAdditiveHelper", "Config/equip_xing_additive_cf.json"},
    {"RankListHelper", "Config/rank_list_cf.json"},
    {"YanWuShopHelper", "Config/yan_wu_shop_cf.json"},
    {"RankRewardHelper", "Config/rank_reward_cf.json"},
    {"YaoQingRewardHelper", "Config/yao_qing_reward_cf.json"},
    {"TalentHelper", "Config/talent_cf.json"},
    {"DiQuHelper", "Config/diqu_cf.json"},
    {"DiQuRankRewardHelper", "Config/diqu_rank_reward_cf.json"},
    {"HurtRankRewardHelper", "Config/hurt_rank_reward_cf.json"},
    {"CangJingGeHelper", "Config/cang_jing_ge_cf.json"},
    {"ShiLianAllPassAddHelper", "Config/shi_lian_all_pass_add_cf.json"},
    {"ShiLianBossHelper", "Config/shi_lian_boss_cf.json"},
    {"ShiLianDialogHelper", "Config/shi_lian_dialog_cf.json"},
    {"HpRatioHelper", "Config/hp_ratio_cf.json"},
    {"LingLongTaHelper", "Config/ling_long_ta_cf.json"},
    {"TeQuanLvExpHelper", "Config/te_quan_lv_exp_cf.json"},
    {"TeQuanLvArgHelper", "Config/te_quan_lv_arg_cf.json"},
    {"TeQuanTypeHelper", "Config/te_quan_type_cf.json"},
    {"TeQuanPackageHelper", "Config/te_quan_package_cf.json"},
    {"ChongZhiDangHelper", "Config/chong_zhi_dang_cf.json"},
    {"YuanBaoShopHelper", "Config/yuan_bao_shop_cf.json"},
    {"WuXueTaYinHelper", "Config/wu_xue_ta_yin_cf.json"},
    {"DramaHelper", "Config/drama_cf.json"},
};

// Counts rows straight from the fixture text, so the expected number does not come from the reader
// under test. Fixture tables are named without the folder, so the prefix is cut by length:
// "Config/currency_cf.json" is looked up as "currency_cf.json". The key must begin with that
// prefix. A table the fixture lacks gives 0.
size_t RowsInFixtureFile(const std::map<std::string, std::string>& tables, const std::string& key) {
  auto it = tables.find(key.substr(std::string("Config/").size()));
  if (it == tables.end()) return 0;
  return nlohmann::json::parse(it->second)["root"].size();
}
}  // namespace

TEST(HelperMgr, RegistersTheReadersInOrderWithTheirKeys) {
  HelperMgr::ResetInstance();
  // The readers exist as soon as the instance does; no table has to be loaded for this test.
  HelperMgr& mgr = HelperMgr::Instance();
  // The sizes are asserted before the loop because configKey is read by position and a shorter
  // list would be read past its end. The map has to match too: a class name registered twice would
  // leave it smaller than the list.
  ASSERT_EQ(mgr.configKey.size(), kRegistrationOrder.size());
  ASSERT_EQ(mgr.config.size(), kRegistrationOrder.size());
  for (size_t i = 0; i < kRegistrationOrder.size(); ++i) {
    SCOPED_TRACE(kRegistrationOrder[i].className);
    EXPECT_EQ(mgr.configKey[i], kRegistrationOrder[i].className);
    // An assert, because at() on the next line would throw for an absent name.
    ASSERT_TRUE(mgr.config.count(kRegistrationOrder[i].className));
    EXPECT_EQ(mgr.config.at(kRegistrationOrder[i].className)->GetJsonPath(), kRegistrationOrder[i].key);
  }
}

TEST(HelperMgr, AnAssetWithEveryKeyLoadsEveryReaderAndFinishesOnce) {
  auto tables = FixtureTables("config/complete");
  HelperMgr::ResetInstance();
  HelperMgr& mgr = HelperMgr::Instance();
  int calls = 0;
  bool lastReaderLoadedFirst = false;
  mgr.ConfigHelperFromText(testing_support::MergedConfig(tables), [&] {
    ++calls;
    // The count is taken inside the completion, not after the call, to show that a reader
    // registered near the end already has its rows when the completion runs.
    lastReaderLoadedFirst = mgr.GetHelper<WuXueTaYinHelper>().RowCount() > 0;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(lastReaderLoadedFirst);
  for (auto& r : kRegistrationOrder) {
    SCOPED_TRACE(r.className);
    size_t expected = RowsInFixtureFile(tables, r.key);
    // Without this check, a table missing from the fixture would pass as 0 rows on both sides.
    EXPECT_GT(expected, 0u);
    EXPECT_EQ(mgr.config.at(r.className)->RowCount(), expected);
  }
  // Both text readers of lang1 are filled from the one member.
  EXPECT_EQ(HelperMgr::GetAutoLang("yin_liang_lack"), "银两不足");
  EXPECT_EQ(HelperMgr::GetLang1("yin_liang_lack"), "银两不足");
}

TEST(HelperMgr, LoadsTheMergedAssetThroughTheAssetStore) {
  testing_support::TempDir root;
  auto tables = FixtureTables("config/complete");
  // ConfigHelper is given no path, so the file has to be at the place under the store's root where
  // it looks for the merged asset.
  ASSERT_TRUE(engine::WriteFileAtomic(root.path() / "Config/all2one/merged.json", testing_support::MergedConfig(tables)));
  engine::World world;
  // ConfigHelper takes no store either and finds it through these scopes. Each scope is declared
  // after the object it makes current, so it ends before that object is destroyed. The temporary
  // directory comes first and outlives them all.
  engine::CurrentScope<engine::World> currentWorld(world);
  engine::AssetStore store(world);
  engine::CurrentScope<engine::AssetStore> currentStore(store);
  store.AddRoot(root.path());
  HelperMgr::ResetInstance();
  int calls = 0;
  HelperMgr::Instance().ConfigHelper([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(HelperMgr::Get<CurrencyHelper>().RowCount(), 2u);
}

TEST(HelperMgr, TheGamesOwnMergedAssetLoads) {
  testing_support::Harness h;  // the shipped assets and the merged asset the build made
  HelperMgr::ResetInstance();
  int calls = 0;
  HelperMgr::Instance().ConfigHelper([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  // The value is left open because it belongs to the shipped data; what counts is that the row is
  // found.
  EXPECT_NO_THROW(HelperMgr::Get<CanshuHelper>().GetPassLvId());
}

TEST(HelperMgr, AMissingMergedAssetIsAnErrorAndFinishesNothing) {
  testing_support::TempDir empty;
  engine::World world;
  engine::CurrentScope<engine::World> currentWorld(world);
  engine::AssetStore store(world);
  engine::CurrentScope<engine::AssetStore> currentStore(store);
  store.AddRoot(empty.path());
  HelperMgr::ResetInstance();
  bool finished = false;
  // The store has a root, but the directory is empty, so the asset lookup is what fails. No engine
  // barrier surrounds the call, so the error reaches the test itself.
  EXPECT_THROW(HelperMgr::Instance().ConfigHelper([&] { finished = true; }), ConfigError);
  EXPECT_FALSE(finished);
}

TEST(HelperMgr, AnAssetWithoutLang3LoadsAndLang3AnswersKeys) {
  auto tables = FixtureTables("config/complete");
  // A member that is absent leaves its reader empty and loading goes on to the next one. That
  // differs from a member that is present with bad text, which stops the loading.
  tables.erase("lang3_cf.json");
  ASSERT_TRUE(LoadConfigTables(tables));
  EXPECT_EQ(HelperMgr::Get<Lang3Helper>().RowCount(), 0u);
  EXPECT_EQ(HelperMgr::GetLang3("shi_li_tip1"), "shi_li_tip1");
  EXPECT_EQ(HelperMgr::GetLang2("guankan"), "观看");
}

TEST(HelperMgr, AnAssetMemberNoReaderAsksForChangesNothing) {
  auto tables = FixtureTables("config/complete");
  ASSERT_TRUE(LoadConfigTables(tables));
  std::vector<size_t> before;
  for (auto& name : HelperMgr::Instance().configKey) before.push_back(HelperMgr::Instance().config.at(name)->RowCount());
  // A copy, not a reference, because the reset below replaces the registry that owns this row.
  LevelEnemyConfig enemyBefore = HelperMgr::Get<LevelEnemyHelper>().config.root.at(0);

  // Readers look up members by their own keys. Bad text under an unknown key therefore causes no
  // error, and rows under a key that is one letter swap away from level_cf.json do not reach the
  // level reader.
  tables["unknown_cf.json"] = "this is not even JSON";
  tables["levle_cf.json"] = R"({"root":[{"id":1}]})";
  // Members that hold no text at all are ignored as well.
  nlohmann::json merged = nlohmann::json::parse(testing_support::MergedConfig(tables));
  // These members are added to the parsed asset because the table map can hold strings only.
  merged["Config/notes_cf.json"] = {{"root", nlohmann::json::array()}};
  merged["Config/version"] = 3;
  merged["Config/extra"] = nullptr;
  merged["Config/list"] = {"Config/level_cf.json"};
  HelperMgr::ResetInstance();
  bool finished = false;
  HelperMgr::Instance().ConfigHelperFromText(merged.dump(), [&] { finished = true; });
  ASSERT_TRUE(finished);
  std::vector<size_t> after;
  // Walks configKey in the same order as before, so the two lists can be compared position by
  // position.
  for (auto& name : HelperMgr::Instance().configKey) after.push_back(HelperMgr::Instance().config.at(name)->RowCount());
  EXPECT_EQ(after, before);
  const LevelEnemyConfig& enemyAfter = HelperMgr::Get<LevelEnemyHelper>().config.root.at(0);
  EXPECT_EQ(enemyAfter.enemy_id, enemyBefore.enemy_id);
  EXPECT_EQ(enemyAfter.reward_cnt, enemyBefore.reward_cnt);
  EXPECT_EQ(enemyAfter.name, enemyBefore.name);
}

// A bad table stops loading at its reader: the readers before it keep their rows, it and the
// readers after it stay empty, the completion is not called, and the one error line that the
// engine's barrier logs names the table key.
TEST(HelperMgr, AMalformedTableStopsLoadingAtItsReader) {
  struct Case {
    const char* what;
    std::string text;
  };
  // A parser that calls itself for each bracket would need 60000 nested calls here, so such depth
  // has to be refused, not followed.
  const std::string deep(60000, '[');
  // In the depth limit case the 62 brackets sit inside the outer object, the root array and the
  // row object, which puts the innermost at depth 65. The 32-bit case uses 2147483648, one more
  // than the largest value that fits. The column cases show that values are not converted: "7" is
  // no integer, 1 is no flag and 5 is no text.
  const std::vector<Case> cases = {
      {"not JSON", R"({"root":[{"id":1,})"},
      {"nested 60000 deep", deep + std::string(60000, ']')},
      {"a value nested 60000 deep", R"({"root":[{"name":)" + deep + std::string(60000, ']') + "}]}"},
      {"a value nested past the depth limit", R"({"root":[{"name":)" + std::string(62, '[') + std::string(62, ']') + "}]}"},
      {"a number beyond double range", R"({"root":[{"price":1e400}]})"},
      {"no root", R"({"rows":[]})"},
      {"root not an array", R"({"root":{"id":1}})"},
      {"row not an object", R"({"root":[1]})"},
      {"text in an integer column", R"({"root":[{"item_id":"7"}]})"},
      {"fraction in an integer column", R"({"root":[{"item_id":7.5}]})"},
      {"integer beyond 32 bits", R"({"root":[{"price":2147483648}]})"},
      {"number in a flag column", R"({"root":[{"is_unique":1}]})"},
      {"number in a text column", R"({"root":[{"name":5}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tables = FixtureTables("config/complete");
    // All other tables stay good, so this one is the only cause for stopping, and there are filled
    // and unfilled readers on either side of it to compare.
    tables["currency_cf.json"] = c.text;  // reader 8
    HelperMgr::ResetInstance();
    bool finished = false;
    // Merging is done before the log capture begins, so the captured lines come from the loading
    // alone.
    std::string merged = testing_support::MergedConfig(tables);
    engine::LogCapture log;
    // Guard catches what the loading throws and logs it, so the test can go on and look at the
    // partly filled registry.
    engine::Guard("loading the tables", nullptr, [&] { HelperMgr::Instance().ConfigHelperFromText(merged, [&] { finished = true; }); });
    EXPECT_FALSE(finished);
    auto errors = log.Lines();
    // An assert, because the first line is read next. A second line would mean that the same
    // failure was reported twice or that loading went on to fail elsewhere.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, engine::LogLevel::Error);
    EXPECT_NE(errors[0].text.find("\"Config/currency_cf.json\""), std::string::npos) << errors[0].text;

    HelperMgr& mgr = HelperMgr::Instance();
    EXPECT_EQ(mgr.GetHelper<XianzhiHelper>().RowCount(), 2u);  // reader 6
    EXPECT_EQ(HelperMgr::GetLang1("yin_liang_lack"), "银两不足");
    EXPECT_EQ(mgr.GetHelper<CurrencyHelper>().RowCount(), 0u);
    EXPECT_EQ(mgr.GetHelper<LevelEnemyHelper>().RowCount(), 0u);
    EXPECT_EQ(mgr.GetHelper<WuXueTaYinHelper>().RowCount(), 0u);
  }
}

TEST(HelperMgr, AMalformedAssetLoadsNoReader) {
  // The assets fail in different ways: nesting depth, a number beyond double range, text that ends
  // early, an array in place of the object, and a table given as an object in place of text. The
  // last one is an error because a reader asks for that key; the same value under a key no reader
  // asks for is ignored.
  const std::vector<std::string> assets = {
      std::string(60000, '[') + std::string(60000, ']'),
      R"({"Config/lang1_cf.json": "{\"root\":[]}", "x": 1e400})",
      "{\"Config/lang1_cf.json\": ",
      "[\"Config/lang1_cf.json\"]",
      R"({"Config/lang1_cf.json": "{\"root\":[]}", "Config/canshu_cf.json": {"root": []}})",
  };
  for (const std::string& asset : assets) {
    SCOPED_TRACE(asset);
    HelperMgr::ResetInstance();
    bool finished = false;
    // Called without the engine's barrier, so the type of the exception can be checked.
    EXPECT_THROW(HelperMgr::Instance().ConfigHelperFromText(asset, [&] { finished = true; }), TableFormatError);
    EXPECT_FALSE(finished);
    EXPECT_EQ(HelperMgr::Get<Lang1Helper>().RowCount(), 0u);
  }
}

TEST(HelperMgr, GetAndGetHelperAnswerTheRegisteredReader) {
  HelperMgr::ResetInstance();
  // Addresses are compared, not contents. Loading fills the objects in the config map, so if Get
  // or GetHelper led to another object, its callers would not see the loaded rows.
  EXPECT_EQ(&HelperMgr::Get<CanshuHelper>(), &HelperMgr::Instance().GetHelper<CanshuHelper>());
  EXPECT_EQ(&HelperMgr::Get<CanshuHelper>(), HelperMgr::Instance().config.at("CanshuHelper").get());
  EXPECT_EQ(&HelperMgr::Get<DramaHelper>(), HelperMgr::Instance().config.at("DramaHelper").get());
  EXPECT_EQ(&HelperMgr::Get<DramaHelper>(), &HelperMgr::Instance().GetHelper<DramaHelper>());

  // A new registry hands out its own readers, not the ones asked of the old one.
  HelperMgr::ResetInstance();
  // CanshuHelper is used again because it was already asked for before the reset; a type asked for
  // the first time could not show a stale answer.
  EXPECT_EQ(&HelperMgr::Get<CanshuHelper>(), HelperMgr::Instance().config.at("CanshuHelper").get());
}

TEST(HelperMgr, BeforeLoadingTextsAnswerTheirKeysAndRowLookupsFail) {
  // A text lookup has its key to fall back on, so it answers even without tables. A lookup that
  // needs a row has no such substitute and throws.
  HelperMgr::ResetInstance();
  EXPECT_EQ(HelperMgr::GetAutoLang("yin_liang_lack"), "yin_liang_lack");
  EXPECT_EQ(HelperMgr::GetLang1("yin_liang_lack"), "yin_liang_lack");
  EXPECT_EQ(HelperMgr::GetLang2("guankan"), "guankan");
  EXPECT_EQ(HelperMgr::GetLang3("no_reward"), "no_reward");
  EXPECT_THROW(HelperMgr::Get<CanshuHelper>().GetPassLvId(), MissingRowError);
}
