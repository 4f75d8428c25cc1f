/*
 * Tests the built-in content rules by feeding them pairs of small table sets, one that breaks a
 * rule and one that mends it. The helpers build tables as JSON text, run the check with its
 * default rules and keep the failures of the rule in question. A broken set has to be reported at
 * the expected file and row, and its mended partner must raise nothing from the same rule. Two
 * further tests compare the complete failure text, one for a table row and one for text keys named
 * by a scene. Rows count from 1, and row 0 means the table as a whole.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>

#include "config/ContentCheck.h"

namespace {
using Files = std::map<std::string, std::string>;

// Wraps the rows in the {"root": [...]} form that the check reads. The inner braces turn into an
// object because they hold a pair that starts with a string. The rows must already be a JSON
// array: an empty json::array() gives {"root":[]}, a table that is present but has no rows, which
// several row-count cases depend on.
std::string Table(const nlohmann::json& rows) { return nlohmann::json{{"root", rows}}.dump(); }

// Runs the default rules, not a chosen list, and filters by name afterwards. The sets here hold
// just a few tables, so other rules may have complaints that say nothing about the case. A
// misspelt rule name would make the result empty; the broken half of a case catches that, the
// mended half alone would not.
std::vector<ContentFailure> FailuresOf(const Files& files, const std::string& rule) {
  std::vector<ContentFailure> found;
  for (auto& f : ContentCheck(files).Run())
    if (f.rule == rule) found.push_back(f);
  return found;
}

std::string Shown(const std::vector<ContentFailure>& failures) {
  std::string s;
  for (auto& f : failures) s += f.ToString() + "\n";
  // Makes it plain in a report that the rule stayed silent, where an empty text would look like a
  // missing message.
  return s.empty() ? "(none)" : s;
}

// Arts and weapons of every weapon kind and quality 1 to 5, minus the ones named.
Files DuelTables(int missingArtKind, int missingWeaponKind) {
  // Builds four linked tables. Each argument names a kind that loses its quality 5 row in one
  // table; kinds start at 1, so 0 leaves both tables complete. DuelTables(0, 3) thus lacks one
  // weapon and DuelTables(2, 0) lacks one art, and the cases expect the failure in weapon_cf.json
  // and wu_xue_cf.json.
  nlohmann::json arts = nlohmann::json::array(), weapons = nlohmann::json::array(), equipment = nlohmann::json::array(),
                 items = nlohmann::json::array();
  for (int kind = 1; kind <= 3; ++kind)
    for (int q = 1; q <= 5; ++q) {
      // Kind and quality are packed into the id, so each pair gets its own: kind 3 with quality 5
      // gives art 30305 and equipment 10305. The two bases keep arts and equipment apart, which
      // matters because both get rows in the same item table below.
      int art = 30000 + kind * 100 + q, equip = 10000 + kind * 100 + q;
      // Only quality 5 is dropped, so a missing kind still has four rows. The rule therefore has
      // to look at kind and quality together; a test for the mere presence of the kind would find
      // nothing wrong.
      if (kind != missingArtKind || q != 5) arts.push_back({{"wu_xue_id", art}, {"type", kind}, {"quality", q}});
      // A weapon row carries no quality, unlike an art row. In these tables its quality is found
      // only by going from equipment_id to the equipment row, and from that row's item_id to the
      // item.
      if (kind != missingWeaponKind || q != 5) weapons.push_back({{"equipment_id", equip}, {"type", kind}, {"hit_sound_name", "hit"}});
      // The equipment row and the item are added even when the weapon is left out. The gap is then
      // in the weapon table alone, with no dangling equipment to blur the result.
      equipment.push_back({{"equipment_id", equip}, {"item_id", equip}});
      items.push_back({{"item_id", equip}, {"quality", q}});
      // An art shares its id with its item, and both get the same quality.
      items.push_back({{"item_id", art}, {"quality", q}});
    }
  // A complete set has 15 arts, 15 weapons, 15 equipment rows and 30 items. Dropping one quality 5
  // row leaves 14 in the table concerned.
  return {{"wu_xue_cf.json", Table(arts)},
          {"weapon_cf.json", Table(weapons)},
          {"equipment_cf.json", Table(equipment)},
          {"currency_cf.json", Table(items)}};
}
// The currencies 1 to 17 and the item 18, with the types given for some ids.
std::string Currencies(std::map<int, int> types = {}, int skip = 0) {
  // With nothing skipped, the row number equals the id. The cases use this: a wrong type for id 5
  // is expected at row 5, and one for id 18 at row 18.
  nlohmann::json rows = nlohmann::json::array();
  for (int id = 1; id <= 18; ++id) {
    // The default 0 matches no id, so it skips nothing. Skipping 17 leaves 17 rows and moves id 18
    // up to row 17; the missing currency has no row to point at, so its case expects row 0.
    if (id == skip) continue;
    // Looks the id up with count first, because indexing the map would insert a 0 for each id not
    // given and hide the default. Without an override, ids 1 to 17 get type 0 and id 18 gets type
    // 2, so {18, 0} turns the plain item into something typed like a currency.
    int type = types.count(id) ? types[id] : (id <= 17 ? 0 : 2);
    rows.push_back({{"item_id", id}, {"type", type}});
  }
  return Table(rows);
}

// Items of (item_id, can_use, use_reward_item).
std::string Items(const std::vector<std::array<int, 3>>& rows) {
  nlohmann::json out = nlohmann::json::array();
  // Each triple becomes one row in the order given, so the position in the list is the row number
  // a case expects. The type and the reward count are fixed, since the cases built on this vary
  // only the use and the reward. For example {40020, 2, 40021} is an item with can_use 2 that
  // yields item 40021.
  for (const auto& [id, use, reward] : rows)
    out.push_back({{"item_id", id}, {"type", 2}, {"can_use", use}, {"use_reward_item", reward}, {"user_reward_item_count", 1}});
  return Table(out);
}

// Loops of sign-in days, `days[loop]` rows each.
std::string SignIn(std::vector<int> days) {
  // Loop ids start at 0 and days at 1, without gaps, so what this helper can get wrong on purpose
  // is the length of a loop. Faults in the numbering itself are written out by hand in the
  // sign-in-loops cases.
  nlohmann::json rows = nlohmann::json::array();
  // Row numbers run on across the loops. {7, 6} gives 13 rows, with the second loop on rows 8 to
  // 13; its missing seventh day has no row and is expected at row 0. {8} has one day too many, and
  // that day sits at row 8.
  for (size_t loop = 0; loop < days.size(); ++loop)
    for (int d = 1; d <= days[loop]; ++d) rows.push_back({{"loopid", loop}, {"day", d}});
  return Table(rows);
}
}  // namespace

// Each case pairs two table sets that differ in as little as possible, often a single value next
// to the limit. The broken set shows that the rule fires, and the mended one shows that it stops
// exactly there: a defence of 10001 is reported and 10000 passes, a time ratio of 1.2 is reported
// and 1 passes. When a rule's limit changes, both halves of its cases need to move with it.
TEST(ContentRules, EachRuleReportsItsFaultAndPassesTheMendedTable) {
  using nlohmann::json;
  struct Case {
    // Compared exactly with the rule name in a failure. Several cases may share a name, as one
    // rule can fail in different ways or watch more than one table.
    const char* rule;
    // The mended set must be silent for this rule only. It too holds just a few tables, so a rule
    // must not complain about tables that are absent: the mended row-count case with seven
    // hp_ratio rows has no announcement table, and that may not count as one with zero rows.
    Files broken, mended;
    // The table that is to be named when two disagree. A stall with id 2 that has no row in
    // fangshi_lv_cf.json is expected against fangshi_cf.json, at the row of the stall, not against
    // the table with the gap.
    const char* file;
    // Row 0 is expected where no single row is at fault: a missing boss of one weapon type, too
    // few rows, or a weight total. Otherwise it is the offending row. The rank bands 1..1 and 3..5
    // leave rank 2 open, and the second band is reported. With the bands 1..1 and 1..2 of the same
    // bang_id the later one overlaps, so row 3 is expected there.
    int row;
  };
  // Fills the table with ids from 1 and weeks from 0, so seven rows cover the weeks 0 to 6. Only
  // the count differs between hp(6) and hp(7), which keeps the row-count case free of other faults
  // in the rows.
  auto hp = [](int n) {
    json rows = json::array();
    for (int i = 0; i < n; ++i) rows.push_back({{"id", i + 1}, {"week", i}});
    return Table(rows);
  };
  // Shared by the level cases, which set references against it. Enemy 9 is in no row, so it breaks
  // "reference". Enemies 1 and 2 both exist but differ in type: "level-enemies" rejects enemy 1 as
  // boss and enemy 2 as xiao_guai, and accepts them the other way round.
  const json monsters = json::array({{{"enemy_id", 1}, {"type", 1}, {"hp", 5}}, {{"enemy_id", 2}, {"type", 2}, {"hp", 50}}});
  // Some limits take arithmetic. A shop weight of 100 with -30 a level, unlocked at level 1, has
  // taken four steps by level 5: 100 - 4 * 30 = -20 is reported, while 100 - 4 * 25 = 0 passes.
  // Talent weights of 2147483647 and 1 exceed the 32-bit limit by one; 2147483646 and 1 just reach
  // it. In the growth bands an uplimit of 0 is accepted on the closing row and rejected on a row
  // that another one follows.
  const std::vector<Case> cases = {
      {"contiguous-ids", {{"level_cf.json", Table(json::array({{{"id", 1}}, {{"id", 3}}}))}},
       {{"level_cf.json", Table(json::array({{{"id", 1}}, {{"id", 2}}}))}}, "level_cf.json", 2},
      {"row-count", {{"hp_ratio_cf.json", hp(6)}}, {{"hp_ratio_cf.json", hp(7)}}, "hp_ratio_cf.json", 0},
      // The announcement panel shows the newest notice: an empty table has none.
      {"row-count", {{"gonggao_cf.json", Table(json::array())}},
       {{"gonggao_cf.json", Table(json::array({{{"id", 1}, {"say", "notice"}}}))}}, "gonggao_cf.json", 0},
      // The scripture pavilion always builds its first row.
      {"row-count", {{"cang_jing_ge_cf.json", Table(json::array())}},
       {{"cang_jing_ge_cf.json", Table(json::array({{{"shop_id", 1}, {"duihuan_item", 1}, {"resume_item", 1}, {"price", 1}}}))}},
       "cang_jing_ge_cf.json", 0},
      {"bands-contiguous",
       {{"rank_reward_cf.json", Table(json::array({{{"rank_down", 1}, {"rank_up", 1}}, {{"rank_down", 3}, {"rank_up", 5}}}))}},
       {{"rank_reward_cf.json", Table(json::array({{{"rank_down", 1}, {"rank_up", 1}}, {{"rank_down", 2}, {"rank_up", 5}}}))}},
       "rank_reward_cf.json", 2},
      {"bands-contiguous",
       {{"hurt_rank_reward_cf.json", Table(json::array({{{"bang_id", 1}, {"rank_down", 1}, {"rank_up", 3}},
                                                         {{"bang_id", 2}, {"rank_down", 1}, {"rank_up", 1}},
                                                         {{"bang_id", 2}, {"rank_down", 1}, {"rank_up", 2}}}))}},
       {{"hurt_rank_reward_cf.json", Table(json::array({{{"bang_id", 1}, {"rank_down", 1}, {"rank_up", 3}},
                                                         {{"bang_id", 2}, {"rank_down", 1}, {"rank_up", 1}},
                                                         {{"bang_id", 2}, {"rank_down", 2}, {"rank_up", 2}}}))}},
       "hurt_rank_reward_cf.json", 3},
      {"groups-together",
       {{"hurt_rank_reward_cf.json", Table(json::array({{{"bang_id", 1}, {"rank_down", 1}, {"rank_up", 1}},
                                                         {{"bang_id", 2}, {"rank_down", 1}, {"rank_up", 1}},
                                                         {{"bang_id", 1}, {"rank_down", 2}, {"rank_up", 2}}}))}},
       {{"hurt_rank_reward_cf.json", Table(json::array({{{"bang_id", 1}, {"rank_down", 1}, {"rank_up", 1}},
                                                         {{"bang_id", 1}, {"rank_down", 2}, {"rank_up", 2}},
                                                         {{"bang_id", 2}, {"rank_down", 1}, {"rank_up", 1}}}))}},
       "hurt_rank_reward_cf.json", 3},
      {"bands-ascending", {{"bag_level_cf.json", Table(json::array({{{"lv", 1}, {"capacity", 20}}, {{"lv", 2}, {"capacity", 20}}}))}},
       {{"bag_level_cf.json", Table(json::array({{{"lv", 1}, {"capacity", 20}}, {{"lv", 2}, {"capacity", 30}}}))}},
       "bag_level_cf.json", 2},
      {"growth-bands",
       {{"wu_xue_first_attribute_growth_cf.json",
         Table(json::array({{{"downlimit", 1}, {"uplimit", 0}}, {{"downlimit", 1}, {"uplimit", 5}}}))}},
       {{"wu_xue_first_attribute_growth_cf.json",
         Table(json::array({{{"downlimit", 1}, {"uplimit", 5}}, {{"downlimit", 6}, {"uplimit", 0}}}))}},
       "wu_xue_first_attribute_growth_cf.json", 1},
      {"sign-in-loops",
       {{"qitianqiandao_cf.json", Table(json::array({{{"loopid", 0}, {"day", 1}}, {{"loopid", 0}, {"day", 3}}}))}},
       {{"qitianqiandao_cf.json", Table(json::array({{{"loopid", 0}, {"day", 1}}, {{"loopid", 0}, {"day", 2}}}))}},
       "qitianqiandao_cf.json", 2},
      {"sign-in-loops",
       {{"qitianqiandao_cf.json", Table(json::array({{{"loopid", 0}, {"day", 1}}, {{"loopid", 2}, {"day", 1}}}))}},
       {{"qitianqiandao_cf.json", Table(json::array({{{"loopid", 0}, {"day", 1}}, {{"loopid", 1}, {"day", 1}}}))}},
       "qitianqiandao_cf.json", 2},
      {"stall-levels",
       {{"fangshi_cf.json", Table(json::array({{{"id", 1}}, {{"id", 2}}}))},
        {"fangshi_lv_cf.json", Table(json::array({{{"id", 1}, {"lv", 1}}}))}},
       {{"fangshi_cf.json", Table(json::array({{{"id", 1}}, {{"id", 2}}}))},
        {"fangshi_lv_cf.json", Table(json::array({{{"id", 1}, {"lv", 1}}, {{"id", 2}, {"lv", 1}}}))}},
       "fangshi_cf.json", 2},
      {"reference",
       {{"level_cf.json", Table(json::array({{{"id", 1}, {"xiao_guai", 1}, {"boss", 9}}}))}, {"level_enemy_cf.json", Table(monsters)}},
       {{"level_cf.json", Table(json::array({{{"id", 1}, {"xiao_guai", 1}, {"boss", 2}}}))}, {"level_enemy_cf.json", Table(monsters)}},
       "level_cf.json", 1},
      {"item-reference",
       {{"mission_cf.json", Table(json::array({{{"id", 1}, {"type", 4}, {"compute_type", 1}, {"reward_item", 9}}}))},
        {"currency_cf.json", Table(json::array({{{"item_id", 1}}}))}},
       {{"mission_cf.json", Table(json::array({{{"id", 1}, {"type", 4}, {"compute_type", 1}, {"reward_item", 1}}}))},
        {"currency_cf.json", Table(json::array({{{"item_id", 1}}}))}},
       "mission_cf.json", 1},
      {"mission-arguments",
       {{"mission_cf.json", Table(json::array({{{"id", 1}, {"type", 2}, {"type_arg", 99}, {"compute_type", 1}}}))},
        {"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 1}, {"quality", 1}}}))}},
       {{"mission_cf.json", Table(json::array({{{"id", 1}, {"type", 2}, {"type_arg", 7}, {"compute_type", 1}}}))},
        {"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 1}, {"quality", 1}}}))}},
       "mission_cf.json", 1},
      {"mission-arguments", {{"mission_cf.json", Table(json::array({{{"id", 1}, {"type", 4}, {"compute_type", 2}}}))}},
       {{"mission_cf.json", Table(json::array({{{"id", 1}, {"type", 4}, {"compute_type", 1}}}))}}, "mission_cf.json", 1},
      {"art-items",
       {{"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"quality", 2}}}))},
        {"currency_cf.json", Table(json::array({{{"item_id", 7}, {"quality", 1}}}))}},
       {{"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"quality", 1}}}))},
        {"currency_cf.json", Table(json::array({{{"item_id", 7}, {"quality", 1}}}))}},
       "wu_xue_cf.json", 1},
      {"art-kinds",
       {{"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 1}, {"quality", 3}}}))},
        {"wu_xue_quality_type_cf.json", Table(json::array({{{"type", 1}, {"quality", 1}}}))}},
       {{"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 1}, {"quality", 1}}}))},
        {"wu_xue_quality_type_cf.json", Table(json::array({{{"type", 1}, {"quality", 1}}}))}},
       "wu_xue_cf.json", 1},
      {"duel-draws", DuelTables(0, 3), DuelTables(0, 0), "weapon_cf.json", 0},
      {"duel-draws", DuelTables(2, 0), DuelTables(0, 0), "wu_xue_cf.json", 0},
      {"hit-sounds", {{"weapon_cf.json", Table(json::array({{{"equipment_id", 1}, {"hit_sound_name", "daoHit.wav"}}}))}},
       {{"weapon_cf.json", Table(json::array({{{"equipment_id", 1}, {"hit_sound_name", "daoHit"}}}))}}, "weapon_cf.json", 1},
      {"hit-sounds", {{"weapon_cf.json", Table(json::array({{{"equipment_id", 1}}}))}},
       {{"weapon_cf.json", Table(json::array({{{"equipment_id", 1}, {"hit_sound_name", "daoHit"}}}))}}, "weapon_cf.json", 1},
      {"default-ids",
       {{"canshu_cf.json", Table(json::array({{{"key", "default_weapon_id"}, {"value", "5"}}}))},
        {"weapon_cf.json", Table(json::array({{{"equipment_id", 4}, {"hit_sound_name", "h"}}}))}},
       {{"canshu_cf.json", Table(json::array({{{"key", "default_weapon_id"}, {"value", "4"}}}))},
        {"weapon_cf.json", Table(json::array({{{"equipment_id", 4}, {"type", 1}, {"hit_sound_name", "h"}}}))}},
       "canshu_cf.json", 0},
      {"default-ids",
       {{"canshu_cf.json", Table(json::array({{{"key", "default_wuxue_id"}, {"value", "7"}}}))},
        {"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 4}, {"add_attribute_value", 10}}}))}},
       {{"canshu_cf.json", Table(json::array({{{"key", "default_wuxue_id"}, {"value", "7"}}}))},
        {"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 1}, {"add_attribute_value", 10}}}))}},
       "canshu_cf.json", 0},
      // A spear art is no sword art, and an art without a first value is never active.
      {"default-ids",
       {{"canshu_cf.json", Table(json::array({{{"key", "default_wuxue_id"}, {"value", "7"}}}))},
        {"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 2}, {"add_attribute_value", 10}}}))}},
       {{"canshu_cf.json", Table(json::array({{{"key", "default_wuxue_id"}, {"value", "7"}}}))},
        {"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 1}, {"add_attribute_value", 1}}}))}},
       "canshu_cf.json", 0},
      {"default-ids",
       {{"canshu_cf.json", Table(json::array({{{"key", "default_wuxue_id"}, {"value", "7"}}}))},
        {"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 1}, {"add_attribute_value", 0}}}))}},
       {{"canshu_cf.json", Table(json::array({{{"key", "default_wuxue_id"}, {"value", "7"}}}))},
        {"wu_xue_cf.json", Table(json::array({{{"wu_xue_id", 7}, {"type", 1}, {"add_attribute_value", 1}}}))}},
       "canshu_cf.json", 0},
      {"default-ids",
       {{"canshu_cf.json", Table(json::array({{{"key", "default_weapon_id"}, {"value", "4"}}}))},
        {"weapon_cf.json", Table(json::array({{{"equipment_id", 4}, {"type", 3}, {"hit_sound_name", "h"}}}))}},
       {{"canshu_cf.json", Table(json::array({{{"key", "default_weapon_id"}, {"value", "4"}}}))},
        {"weapon_cf.json", Table(json::array({{{"equipment_id", 4}, {"type", 1}, {"hit_sound_name", "h"}}}))}},
       "canshu_cf.json", 0},
      {"default-ids",
       {{"canshu_cf.json", Table(json::array({{{"key", "duijue_win_reward_item_id_everytime"}, {"value", "4"}}}))},
        {"currency_cf.json", Currencies()}},
       {{"canshu_cf.json", Table(json::array({{{"key", "duijue_win_reward_item_id_everytime"}, {"value", "5"}}}))},
        {"currency_cf.json", Currencies()}},
       "canshu_cf.json", 0},
      {"level-enemies",
       {{"level_cf.json", Table(json::array({{{"id", 1}, {"xiao_guai", 1}, {"boss", 1}}}))}, {"level_enemy_cf.json", Table(monsters)}},
       {{"level_cf.json", Table(json::array({{{"id", 1}, {"xiao_guai", 1}, {"boss", 2}}}))}, {"level_enemy_cf.json", Table(monsters)}},
       "level_cf.json", 1},
      {"level-enemies",
       {{"level_cf.json", Table(json::array({{{"id", 1}, {"xiao_guai", 2}, {"boss", 2}}}))}, {"level_enemy_cf.json", Table(monsters)}},
       {{"level_cf.json", Table(json::array({{{"id", 1}, {"xiao_guai", 1}, {"boss", 2}}}))}, {"level_enemy_cf.json", Table(monsters)}},
       "level_cf.json", 1},
      {"enemy-health", {{"level_enemy_cf.json", Table(json::array({{{"enemy_id", 1}, {"hp", 0}}}))}},
       {{"level_enemy_cf.json", Table(json::array({{{"enemy_id", 1}, {"hp", 1}}}))}}, "level_enemy_cf.json", 1},
      {"tower-slots",
       {{"ling_long_ta_cf.json", Table(json::array({{{"id", 1}, {"slot_id", 101}}, {{"id", 2}, {"slot_id", 0}}}))}},
       {{"ling_long_ta_cf.json", Table(json::array({{{"id", 1}, {"slot_id", 101}}, {{"id", 2}, {"slot_id", 102}}}))}},
       "ling_long_ta_cf.json", 2},
      {"defences", {{"level_enemy_cf.json", Table(json::array({{{"enemy_id", 1}, {"hp", 1}, {"dao_defend", 10001}}}))}},
       {{"level_enemy_cf.json", Table(json::array({{{"enemy_id", 1}, {"hp", 1}, {"dao_defend", 10000}}}))}},
       "level_enemy_cf.json", 1},
      {"guest-levels", {{"guibin_cf.json", Table(json::array({{{"lv", 0}, {"item_zhekou", 95}}}))}},
       {{"guibin_cf.json", Table(json::array({{{"lv", 0}, {"item_zhekou", 100}}}))}}, "guibin_cf.json", 1},
      {"shop-recovery", {{"canshu_cf.json", Table(json::array({{{"key", "refresh_cnt_recover_time"}, {"value", "0"}}}))}},
       {{"canshu_cf.json", Table(json::array({{{"key", "refresh_cnt_recover_time"}, {"value", "1"}}}))}}, "canshu_cf.json", 0},
      {"shop-unlocks",
       {{"shop_lv_cf.json", Table(json::array({{{"lv", 0}, {"unlock1", 5}}}))},
        {"shop_item_pool_cf.json", Table(json::array({{{"shop_id", 5}, {"unlock_lv", 2}}}))}},
       {{"shop_lv_cf.json", Table(json::array({{{"lv", 0}, {"unlock1", 5}}}))},
        {"shop_item_pool_cf.json", Table(json::array({{{"shop_id", 5}, {"unlock_lv", 0}}}))}},
       "shop_lv_cf.json", 1},
      {"talent-weights", {{"talent_cf.json", Table(json::array({{{"talent_id", 1}, {"type_id", 1}, {"weight", 0}}}))}},
       {{"talent_cf.json", Table(json::array({{{"talent_id", 1}, {"type_id", 1}, {"weight", 1}}}))}}, "talent_cf.json", 0},
      // Weights that add up past 2^31 - 1.
      {"talent-weights",
       {{"talent_cf.json", Table(json::array({{{"talent_id", 1}, {"type_id", 1}, {"weight", 2147483647}},
                                              {{"talent_id", 2}, {"type_id", 1}, {"weight", 1}}}))}},
       {{"talent_cf.json", Table(json::array({{{"talent_id", 1}, {"type_id", 1}, {"weight", 2147483646}},
                                              {{"talent_id", 2}, {"type_id", 1}, {"weight", 1}}}))}},
       "talent_cf.json", 0},
      {"artifact-attributes",
       {{"shenqi_cf.json", Table(json::array({{{"shenqi_id", 1}, {"effect_type1", 1}, {"add_attr1", 2}, {"effect_value_type1", 1}},
                                              {{"shenqi_id", 2}, {"effect_type1", 1}, {"add_attr1", 2}, {"effect_value_type1", 2}}}))}},
       {{"shenqi_cf.json", Table(json::array({{{"shenqi_id", 1}, {"effect_type1", 1}, {"add_attr1", 2}, {"effect_value_type1", 1}},
                                              {{"shenqi_id", 2}, {"effect_type1", 1}, {"add_attr1", 3}, {"effect_value_type1", 2}}}))}},
       "shenqi_cf.json", 2},
      {"trial-bosses",
       {{"shi_lian_boss_cf.json", Table(json::array({{{"boss_id", 10010}, {"weapon_type", 1}}, {{"boss_id", 30010}, {"weapon_type", 3}}}))}},
       {{"shi_lian_boss_cf.json", Table(json::array({{{"boss_id", 10010}, {"weapon_type", 1}},
                                                      {{"boss_id", 20010}, {"weapon_type", 2}},
                                                      {{"boss_id", 30010}, {"weapon_type", 3}}}))}},
       "shi_lian_boss_cf.json", 0},
      {"weekdays",
       {{"shi_lian_boss_cf.json", Table(json::array({{{"boss_id", 10010}, {"weapon_type", 1}, {"open_week", 7}}}))}},
       {{"shi_lian_boss_cf.json", Table(json::array({{{"boss_id", 10010}, {"weapon_type", 1}, {"open_week", 0}}}))}},
       "shi_lian_boss_cf.json", 1},
      {"day-ratios",
       {{"hp_ratio_cf.json", Table(json::array({{{"id", 1}, {"time_ratio", 0.5}}, {{"id", 2}, {"time_ratio", 1.2}}}))}},
       {{"hp_ratio_cf.json", Table(json::array({{{"id", 1}, {"time_ratio", 0.5}}, {{"id", 2}, {"time_ratio", 1}}}))}},
       "hp_ratio_cf.json", 2},
      {"day-ratios", {{"hp_ratio_cf.json", Table(json::array({{{"id", 1}, {"time_ratio", -0.1}}}))}},
       {{"hp_ratio_cf.json", Table(json::array({{{"id", 1}, {"time_ratio", 0}}}))}}, "hp_ratio_cf.json", 1},
      {"currency-ids", {{"currency_cf.json", Currencies({{18, 0}})}}, {{"currency_cf.json", Currencies()}}, "currency_cf.json", 18},
      {"currency-ids", {{"currency_cf.json", Currencies({{5, 2}})}}, {{"currency_cf.json", Currencies()}}, "currency_cf.json", 5},
      {"currency-ids", {{"currency_cf.json", Currencies({}, 17)}}, {{"currency_cf.json", Currencies()}}, "currency_cf.json", 0},
      // A sellable item needs a pool row to come back on sale; an item that is not sold needs none.
      {"sellable-in-shop",
       {{"currency_cf.json", Table(json::array({{{"item_id", 18}, {"can_sell", true}}, {{"item_id", 19}, {"can_sell", true}}}))},
        {"shop_item_pool_cf.json", Table(json::array({{{"shop_id", 1}, {"item_id", 18}}}))}},
       {{"currency_cf.json", Table(json::array({{{"item_id", 18}, {"can_sell", true}}, {{"item_id", 19}, {"can_sell", false}}}))},
        {"shop_item_pool_cf.json", Table(json::array({{{"shop_id", 1}, {"item_id", 18}}}))}},
       "currency_cf.json", 2},
      {"artifact-reset-item", {{"currency_cf.json", Items({{40310, 1, 0}})}}, {{"currency_cf.json", Items({{40310, 2, 0}})}},
       "currency_cf.json", 1},
      {"artifact-reset-item", {{"currency_cf.json", Items({{40301, 2, 2}})}},
       {{"currency_cf.json", Items({{40301, 2, 2}, {40310, 2, 0}})}}, "currency_cf.json", 0},
      // 40020 -> 40021 -> 40020 loops; ending in a plain item or a currency is a chain that ends.
      {"auto-use-chains", {{"currency_cf.json", Items({{40020, 2, 40021}, {40021, 2, 40020}, {40310, 2, 0}})}},
       {{"currency_cf.json", Items({{40020, 2, 40021}, {40021, 2, 1}, {40310, 2, 0}})}}, "currency_cf.json", 1},
      {"auto-use-chains", {{"currency_cf.json", Items({{40301, 2, 40301}})}},
       {{"currency_cf.json", Items({{40301, 1, 40301}})}}, "currency_cf.json", 1},
      {"sign-in-days", {{"qitianqiandao_cf.json", SignIn({7, 6})}}, {{"qitianqiandao_cf.json", SignIn({7, 7})}},
       "qitianqiandao_cf.json", 0},
      {"sign-in-days", {{"qitianqiandao_cf.json", SignIn({8})}}, {{"qitianqiandao_cf.json", SignIn({7})}},
       "qitianqiandao_cf.json", 8},
      {"shop-weights",
       {{"shop_item_pool_cf.json", Table(json::array({{{"shop_id", 1}, {"init_weight", -1}}}))}},
       {{"shop_item_pool_cf.json", Table(json::array({{{"shop_id", 1}, {"init_weight", 0}}}))}}, "shop_item_pool_cf.json", 1},
      // A fading weight may fall, but not below 0 before the last shop level.
      {"shop-weights",
       {{"shop_item_pool_cf.json", Table(json::array({{{"shop_id", 1}, {"init_weight", 100}, {"add_weight", -30}, {"unlock_lv", 1}}}))},
        {"shop_lv_cf.json", Table(json::array({{{"lv", 0}}, {{"lv", 1}}, {{"lv", 2}}, {{"lv", 3}}, {{"lv", 4}}, {{"lv", 5}}}))}},
       {{"shop_item_pool_cf.json", Table(json::array({{{"shop_id", 1}, {"init_weight", 100}, {"add_weight", -25}, {"unlock_lv", 1}}}))},
        {"shop_lv_cf.json", Table(json::array({{{"lv", 0}}, {{"lv", 1}}, {{"lv", 2}}, {{"lv", 3}}, {{"lv", 4}}, {{"lv", 5}}}))}},
       "shop_item_pool_cf.json", 1},
      {"shop-weights", {{"shop_item_fuyuan_weight_cf.json", Table(json::array({{{"quality", 1}, {"quality_arg", -5}}}))}},
       {{"shop_item_fuyuan_weight_cf.json", Table(json::array({{{"quality", 1}, {"quality_arg", 5}}}))}},
       "shop_item_fuyuan_weight_cf.json", 1},
      {"unique",
       {{"wu_xue_quality_type_cf.json", Table(json::array({{{"type", 1}, {"quality", 2}}, {{"type", 2}, {"quality", 2}},
                                                            {{"type", 1}, {"quality", 2}}}))}},
       {{"wu_xue_quality_type_cf.json", Table(json::array({{{"type", 1}, {"quality", 2}}, {{"type", 2}, {"quality", 2}},
                                                            {{"type", 1}, {"quality", 3}}}))}},
       "wu_xue_quality_type_cf.json", 3},
      {"unique",
       {{"shop_item_fuyuan_weight_cf.json", Table(json::array({{{"quality", 1}, {"quality_arg", 0}}, {{"quality", 1}, {"quality_arg", 5}}}))}},
       {{"shop_item_fuyuan_weight_cf.json", Table(json::array({{{"quality", 1}, {"quality_arg", 0}}, {{"quality", 2}, {"quality_arg", 5}}}))}},
       "shop_item_fuyuan_weight_cf.json", 2},
      {"unique", {{"te_quan_package_cf.json", Table(json::array({{{"lv", 1}}, {{"lv", 2}}, {{"lv", 2}}}))}},
       {{"te_quan_package_cf.json", Table(json::array({{{"lv", 1}}, {{"lv", 2}}, {{"lv", 3}}}))}}, "te_quan_package_cf.json", 3},
      // The single draw of a rebirth leaves the held talent out: one row leaves nothing to draw.
      {"row-count", {{"talent_cf.json", Table(json::array({{{"talent_id", 1}, {"type_id", 1}, {"weight", 1}}}))}},
       {{"talent_cf.json", Table(json::array({{{"talent_id", 1}, {"type_id", 1}, {"weight", 1}},
                                              {{"talent_id", 2}, {"type_id", 1}, {"weight", 1}}}))}},
       "talent_cf.json", 0},
      {"privilege-packages",
       {{"te_quan_lv_exp_cf.json", Table(json::array({{{"lv", 1}, {"exp", 10}}, {{"lv", 2}, {"exp", 20}}}))},
        {"te_quan_package_cf.json", Table(json::array({{{"lv", 1}, {"item_id1", 1}, {"item_cnt1", 1}}}))}},
       {{"te_quan_lv_exp_cf.json", Table(json::array({{{"lv", 1}, {"exp", 10}}, {{"lv", 2}, {"exp", 20}}}))},
        {"te_quan_package_cf.json", Table(json::array({{{"lv", 1}, {"item_id1", 1}, {"item_cnt1", 1}},
                                                        {{"lv", 2}, {"item_id1", 1}, {"item_cnt1", 1}}}))}},
       "te_quan_lv_exp_cf.json", 2},
      {"recipe-materials",
       {{"item_combine_cf.json", Table(json::array({{{"id", 1}, {"mat1", 36011}, {"mat2", 36012}, {"combine_item", 33050}},
                                                     {{"id", 2}, {"mat1", 36021}, {"mat2", 36011}, {"combine_item", 34050}}}))}},
       {{"item_combine_cf.json", Table(json::array({{{"id", 1}, {"mat1", 36011}, {"mat2", 36012}, {"combine_item", 33050}},
                                                     {{"id", 2}, {"mat1", 36021}, {"mat2", 36022}, {"combine_item", 34050}}}))}},
       "item_combine_cf.json", 2},
      {"help-types", {{"system_help_appoint_cf.json", Table(json::array({{{"system", 1}, {"help_id", 1}}}))}},
       {{"system_help_appoint_cf.json", Table(json::array({{{"system", 1}, {"help_id", 1}}, {{"system", 2}, {"help_id", 1}}}))}},
       "system_help_appoint_cf.json", 0},
      {"guide-stages", {{"guid_cf.json", Table(json::array({{{"index", 1}, {"stage", 2}}, {{"index", 2}, {"stage", 3}}}))}},
       {{"guid_cf.json", Table(json::array({{{"index", 1}, {"stage", 1}}, {{"index", 2}, {"stage", 3}}}))}}, "guid_cf.json", 0},
      {"offline-and-attack-rates",
       {{"canshu_cf.json", Table(json::array({{{"key", "offline_reward_time_up_limit"}, {"value", "0"}}}))}},
       {{"canshu_cf.json", Table(json::array({{{"key", "offline_reward_time_up_limit"}, {"value", "28800"}}}))}},
       "canshu_cf.json", 0},
      {"offline-and-attack-rates",
       {{"yuqi_cf.json", Table(json::array({{{"lv", 1}, {"atk_speed", 1.0}}, {{"lv", 2}, {"atk_speed", 0}}}))}},
       {{"yuqi_cf.json", Table(json::array({{{"lv", 1}, {"atk_speed", 1.0}}, {{"lv", 2}, {"atk_speed", 0.5}}}))}},
       "yuqi_cf.json", 2},
      {"invite-need",
       {{"yao_qing_reward_cf.json", Table(json::array({{{"id", 1}, {"stage", 1}, {"need_num", 2}}, {{"id", 2}, {"stage", 2}, {"need_num", 0}}}))}},
       {{"yao_qing_reward_cf.json", Table(json::array({{{"id", 1}, {"stage", 1}, {"need_num", 2}}, {{"id", 2}, {"stage", 2}, {"need_num", 4}}}))}},
       "yao_qing_reward_cf.json", 2},
      {"default-ids", {{"gonggao_cf.json", Table(json::array({{{"id", 1}, {"say", "a"}}}))},
                       {"canshu_cf.json", Table(json::array({{{"key", "advert_id"}, {"value", "2"}}}))}},
       {{"gonggao_cf.json", Table(json::array({{{"id", 1}, {"say", "a"}}, {{"id", 2}, {"say", "b"}}}))},
        {"canshu_cf.json", Table(json::array({{{"key", "advert_id"}, {"value", "2"}}}))}},
       "canshu_cf.json", 0},
      {"text-placeholders",
       {{"lang1_cf.json", Table(json::array({{{"key", "ling_long_save_wear_equip_tip"}, {"value", "该装备正在穿戴"}}}))}},
       {{"lang1_cf.json", Table(json::array({{{"key", "ling_long_save_wear_equip_tip"}, {"value", "{0}正在穿戴"}}}))}},
       "lang1_cf.json", 1},
  };
  // The checks in the loop are EXPECT, not ASSERT, so a failing case does not keep the later ones
  // from running.
  for (const Case& c : cases) {
    // Cases can share both rule and file, as the default-ids cases on canshu_cf.json do. The trace
    // then narrows a failure to that group, and the printed failures have to tell which one it is.
    SCOPED_TRACE(std::string(c.rule) + " on " + c.file);
    // Only failures of the case's own rule arrive here, so a different rule that reports the same
    // row cannot make the case pass.
    auto broken = FailuresOf(c.broken, c.rule);
    bool found = false;
    // One match is enough, because a fault may make the rule report further rows as well. The file
    // is compared as text, since one side is a std::string, and file and row must match within the
    // same failure.
    for (auto& f : broken) found |= f.file == c.file && f.row == c.row;
    EXPECT_TRUE(found) << Shown(broken);
    // Checks the whole result, not just the expected row: a mended set that is reported anywhere
    // by this rule fails the case. The second call only produces the message and runs just when
    // the expectation fails.
    EXPECT_TRUE(FailuresOf(c.mended, c.rule).empty()) << Shown(FailuresOf(c.mended, c.rule));
  }
}

TEST(ContentRules, AFailureNamesFileRowAndRule) {
  // Takes the lower side of the range, where the table above takes the upper one with 10001. The
  // row has no dao_defend, and the single failure expected below means that an absent column is
  // not reported by this rule.
  Files files = {{"level_enemy_cf.json", Table(nlohmann::json::array({{{"enemy_id", 1}, {"hp", 1}, {"jian_defend", -5}}}))}};
  auto failures = FailuresOf(files, "defences");
  // An ASSERT, because the next line reads the first element and an empty vector has none.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].ToString(), "level_enemy_cf.json: row 1: [defences] jian_defend -5 lies outside 0..10000");
}

// Every text key that a scene or template names is in the text table it reads.
TEST(ContentRules, SceneTextKeysAreInTheirTextTables) {
  // Each key stands in just one table, so looking in the wrong one shows: "guankan" is only in the
  // second table, and the third is empty. The cases below pair a _langEnum of 0, 1 and 2 with
  // lang1, lang2 and lang3.
  const Files tables = {
      {"lang1_cf.json", Table(nlohmann::json::array({{{"key", "tip_1"}, {"value", "提示"}}, {{"key", "notice"}, {"value", "公告"}}}))},
      {"lang2_cf.json", Table(nlohmann::json::array({{{"key", "guankan"}, {"value", "观看"}}}))},
      {"lang3_cf.json", Table(nlohmann::json::array())},
  };
  // Builds a scene that names text keys in two different ways: a list in randomTips on a panel,
  // and a single _KeySet together with the number of its table on a child of that panel. The
  // arguments vary one key of each kind and the table number, so a case can spoil one place and
  // leave the other sound.
  auto scene = [](const char* tip, const char* key, int lang) {
    // The variable tip comes second in the list, after one that exists, so a check that looked
    // only at the first entry would miss it. The child also has a Text component without any
    // fields, which has to be passed over before the one that names a key.
    nlohmann::json tipsPanel = {
        {"name", "Tips"},
        {"components", {{{"type", "GameAppLoadAddin"}, {"fields", {{"randomTips", {"tip_1", tip}}}}}}},
        {"children", {{{"name", "Notice"},
                       {"components", {{{"type", "Text"}}, {{"type", "LangConfigSetStr"},
                                                            {"fields", {{"_langEnum", lang}, {"_KeySet", key}}}}}}}}}};
    // Puts the panel under a root object. The names from the root down form the path in the
    // message: Canvas/Tips for the panel and Canvas/Tips/Notice for its child.
    return nlohmann::json{{"roots", {{{"name", "Canvas"}, {"children", {tipsPanel}}}}}}.dump();
  };
  struct Case {
    std::string scene;
    // Holds the text after the file and rule prefix, which is the same for each failing case and
    // is added at the comparison.
    std::string message;  // empty: passes
  };
  // The failing cases cover a key that no table holds ("tip_2"), a key that only another table
  // holds ("guankan" looked up in lang1), and a lookup in an empty table ("notice" in lang3). With
  // 5 as table number even an unknown key passes.
  const std::vector<Case> cases = {
      {scene("tip_1", "notice", 0), ""},
      {scene("tip_1", "guankan", 1), ""},
      {scene("tip_1", "no_such_key", 5), ""},  // that component leaves its text alone
      {scene("tip_2", "notice", 0), "GameAppLoadAddin at Canvas/Tips names the text key \"tip_2\" that lang1_cf.json does not hold"},
      {scene("tip_1", "guankan", 0),
       "LangConfigSetStr at Canvas/Tips/Notice names the text key \"guankan\" that lang1_cf.json does not hold"},
      {scene("tip_1", "notice", 2),
       "LangConfigSetStr at Canvas/Tips/Notice names the text key \"notice\" that lang3_cf.json does not hold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    std::vector<ContentFailure> found;
    // Scenes go in as a second map, from path to text, beside the tables. FailuresOf takes tables
    // only, so the filter by rule is repeated here.
    for (auto& f : ContentCheck(tables, {{"Scenes/Boot.scene", c.scene}}).Run())
      if (f.rule == "scene-text-keys") found.push_back(f);
    if (c.message.empty()) {
      EXPECT_TRUE(found.empty()) << Shown(found);
    } else {
      // Exactly one failure is wanted: the sound key in the same scene must not be reported along
      // with the broken one. As an ASSERT it also protects the access to the first element, but it
      // ends the test, so later cases do not run after it fails.
      ASSERT_EQ(found.size(), 1u) << Shown(found);
      // Compares the complete text. A scene has no rows, so the rule follows the file name
      // directly without a row part.
      EXPECT_EQ(found[0].ToString(), "Scenes/Boot.scene: [scene-text-keys] " + c.message);
    }
  }
}
