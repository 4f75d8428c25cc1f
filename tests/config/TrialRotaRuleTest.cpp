// The check of the trial bosses' weekly rota: one boss a weekday, a time limit above 0 and
// full-clear rows for every boss.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

#include "config/TrialRotaRules.h"

namespace {
using nlohmann::json;
using Files = std::map<std::string, std::string>;

// The id fills both the row id and boss_id, and the cases number their bosses from 1, so boss 2 is
// also row 2 in the messages. The columns besides the weekday and the time limit hold fixed
// filler.
json Boss(int id, int week, int limit) {
  return {{"id", id}, {"boss_id", id}, {"name", "n"}, {"weapon_type", 1}, {"desc", "d"}, {"head_icon", "h"},
          {"spine_path", "s"}, {"limit_time", limit}, {"window_dialog", 1}, {"fight_dialog", 1}, {"da_zhao_dialog", 1},
          {"open_week", week}, {"bang_id", 1}, {"bg_path", "b"}, {"da_zhao_sound", ""}, {"chu_chang_sound", ""},
          {"shan_bi_sound", ""}};
}
// The second argument ties the full-clear row to its boss; the first is just the row's own id.
json Extra(int id, int boss) {
  return {{"id", id}, {"all_pass_cnt", 1}, {"boss_id", boss}, {"hurt_add_ratio", 100}, {"reward_item", 1}, {"extra_add", 1}};
}

// When two bosses share weekday 3, the later row is reported and the message points back to the
// earlier one. A limit of 0 fails just as -5 does. In the last case both full-clear rows belong to
// boss 1, so boss 2 has none although the number of rows equals the number of bosses.
TEST(TrialRotaRule, NamesEveryBossTheRotaCannotServe) {
  struct Case {
    const char* what;
    std::vector<json> bosses, extras;
    std::vector<std::string> failures;
  };
  const std::string r = "shi_lian_boss_cf.json: row ";
  const std::vector<Case> cases = {
      {"a sound rota", {Boss(1, 1, 60), Boss(2, 3, 60), Boss(3, 5, 60)}, {Extra(1, 1), Extra(2, 2), Extra(3, 3)}, {}},
      {"two bosses on Wednesday", {Boss(1, 3, 60), Boss(2, 3, 60)}, {Extra(1, 1), Extra(2, 2)},
       {r + "2: [trial-rota] boss 2 opens on weekday 3 as the boss of row 1 does"}},
      {"no time to fight", {Boss(1, 1, 0), Boss(2, 2, -5)}, {Extra(1, 1), Extra(2, 2)},
       {r + "1: [trial-rota] boss 1 has limit_time 0, not above 0", r + "2: [trial-rota] boss 2 has limit_time -5, not above 0"}},
      {"a boss without full-clear rows", {Boss(1, 1, 60), Boss(2, 2, 60)}, {Extra(1, 1), Extra(2, 1)},
       {r + "2: [trial-rota] boss 2 has no row in shi_lian_all_pass_add_cf.json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both tables are built for each case, because the rule compares the bosses of one with the
    // boss_id column of the other.
    Files tables = {{"shi_lian_boss_cf.json", json{{"root", c.bosses}}.dump()},
                    {"shi_lian_all_pass_add_cf.json", json{{"root", c.extras}}.dump()}};
    std::vector<std::string> found;
    // Failures under other rule names are left out, so the filler columns cannot disturb the
    // comparison.
    for (auto& f : ContentCheck(tables).Run({TrialRota()}))
      if (f.rule == "trial-rota") found.push_back(f.ToString());
    EXPECT_EQ(found, c.failures);
  }
}

}  // namespace
