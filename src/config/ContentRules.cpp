#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "config/CanshuHelper.h"
#include "config/ContentCheck.h"
#include "config/DramaContentRules.h"
#include "config/FightContentRules.h"
#include "config/MissionContentRules.h"
#include "config/RankBoardRules.h"
#include "config/StallContentRules.h"
#include "config/ShopContentRules.h"
#include "config/RebirthContentRules.h"
#include "config/TowerContentRules.h"
#include "config/TrialContentRules.h"
#include "config/TrialRotaRules.h"
#include "config/RechargeContentRules.h"
#include "engine/platform/JsonParse.h"

namespace {
using nlohmann::json;

int RowNo(size_t i) { return static_cast<int>(i + 1); }

// The currencies are the ids 1 to 17 of the currency enumeration.
constexpr int64_t kFirstCurrency = 1, kLastCurrency = 17;
// The artifact reset item and the use kind "used at once".
constexpr int64_t kShenQiResetItem = 40310, kAutoUse = 2;
constexpr int64_t kSignInDays = 7;
std::string Num(int64_t v) { return std::to_string(v); }

std::set<int64_t> ColumnValues(const json& rows, const std::string& column) {
  std::set<int64_t> values;
  for (auto& r : rows) values.insert(RowInt(r, column));
  return values;
}

// The first row's value of a parameter, or nothing when the key is absent or not an integer.
std::optional<int> Parameter(ContentCheck& c, const std::string& key) {
  const json* rows = c.Rows("canshu");
  if (!rows) return std::nullopt;
  for (auto& r : *rows)
    if (RowText(r, "key") == key) return ParseParameterInt(RowText(r, "value"));
  return std::nullopt;
}

// Bands of [down, up] that follow each other without a gap, within each group when given:
// the first band starts at `first` (or at least there when `firstAtLeast`), each next one the
// rank or star after the previous band's end.
// With `zeroIsOpen` an upper bound of 0 is an open end.
ContentRule BandsContiguous(const std::string& table, const std::string& down, const std::string& up, int64_t first,
                            bool firstAtLeast, const std::string& groupColumn = "", bool zeroIsOpen = false) {
  return {"bands-contiguous", [=](ContentCheck& c) {
            const json* rows = c.Rows(table);
            if (!rows) return;
            std::map<int64_t, int64_t> lastUp;  // group -> end of its last band
            for (size_t i = 0; i < rows->size(); ++i) {
              const json& r = (*rows)[i];
              int64_t group = groupColumn.empty() ? 0 : RowInt(r, groupColumn);
              int64_t lo = RowInt(r, down), hi = RowInt(r, up);
              if (lo > hi && !(zeroIsOpen && hi == 0))
                c.Fail(table, RowNo(i), c.currentRule(), down + " " + Num(lo) + " lies above " + up + " " + Num(hi));
              auto it = lastUp.find(group);
              if (it == lastUp.end()) {
                if (firstAtLeast ? lo < first : lo != first)
                  c.Fail(table, RowNo(i), c.currentRule(),
                         "the first band starts at " + Num(lo) + ", expected " + (firstAtLeast ? "at least " : "") + Num(first));
              } else if (lo != it->second + 1) {
                c.Fail(table, RowNo(i), c.currentRule(),
                       down + " " + Num(lo) + " does not follow the previous band's " + up + " " + Num(it->second));
              }
              lastUp[group] = hi;
            }
          }};
}

// The rows of each value of `column` stand together in the file (readers hand out a group as a
// range of row positions).
ContentRule GroupsTogether(const std::string& table, const std::string& column) {
  return {"groups-together", [=](ContentCheck& c) {
            const json* rows = c.Rows(table);
            if (!rows) return;
            std::set<int64_t> closed;
            for (size_t i = 0; i < rows->size(); ++i) {
              int64_t v = RowInt((*rows)[i], column);
              if (i > 0 && RowInt((*rows)[i - 1], column) != v) closed.insert(RowInt((*rows)[i - 1], column));
              if (closed.count(v))
                c.Fail(table, RowNo(i), c.currentRule(), column + " " + Num(v) + " starts again after other rows");
            }
          }};
}

// Every value of `column` lies in [lo, hi].
ContentRule InRange(const std::string& table, const std::string& column, int64_t lo, int64_t hi,
                    const std::string& name = "range") {
  return {name, [=](ContentCheck& c) {
            const json* rows = c.Rows(table);
            if (!rows) return;
            for (size_t i = 0; i < rows->size(); ++i) {
              int64_t v = RowInt((*rows)[i], column);
              if (v < lo || v > hi)
                c.Fail(table, RowNo(i), c.currentRule(), column + " " + Num(v) + " lies outside " + Num(lo) + ".." + Num(hi));
            }
          }};
}

// Item references: every listed column that holds an id above 0 names a row of the item table.
ContentRule ItemReferences(const std::string& table, std::vector<std::string> columns) {
  return {"item-reference", [=](ContentCheck& c) {
            const json* rows = c.Rows(table);
            const json* items = c.Rows("currency");
            if (!rows || !items) return;
            std::set<int64_t> known = ColumnValues(*items, "item_id");
            for (size_t i = 0; i < rows->size(); ++i)
              for (const std::string& col : columns) {
                int64_t v = RowInt((*rows)[i], col);
                if (v > 0 && !known.count(v))
                  c.Fail(table, RowNo(i), c.currentRule(), col + " " + Num(v) + " is no item of currency_cf.json");
              }
          }};
}

// The text keys that scenes and templates name, by component class: the field that holds
// them and the text table it reads (LangConfigSetStr reads the table its `_langEnum` names).
ContentRule SceneTextKeys() {
  return {"scene-text-keys", [](ContentCheck& c) {
            std::map<std::string, std::set<std::string>> keys;  // table -> keys
            for (const char* table : {"lang1", "lang2", "lang3"})
              if (const json* rows = c.Rows(table))
                for (auto& r : *rows) keys[table].insert(RowText(r, "key"));
            for (auto& [file, text] : c.scenes()) {
              std::string why;
              std::optional<json> parsed = engine::ParseJson(text, &why, engine::kMaxTemplateJsonDepth);
              if (!parsed) {
                c.FailFile(file, 0, c.currentRule(), "not valid JSON: " + why);
                continue;
              }
              const json& doc = *parsed;
              auto check = [&](const std::string& path, const std::string& component, const std::string& table,
                               const std::string& key) {
                if (!c.Rows(table)) return;  // a missing text table is reported by itself
                if (!keys[table].count(key))
                  c.FailFile(file, 0, c.currentRule(),
                             component + " at " + path + " names the text key \"" + key + "\" that " + table +
                                 "_cf.json does not hold");
              };
              std::function<void(const json&, const std::string&)> walk = [&](const json& node, const std::string& parent) {
                if (!node.is_object()) return;
                std::string path = parent;
                if (auto n = node.find("name"); n != node.end() && n->is_string())
                  path = parent.empty() ? n->get<std::string>() : parent + "/" + n->get<std::string>();
                if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
                  for (auto& comp : *comps) {
                    if (!comp.is_object()) continue;
                    std::string type = RowText(comp, "type");
                    json fields = comp.value("fields", json::object());
                    if (!fields.is_object()) continue;
                    if (type == "LangConfigSetStr") {
                      int64_t lang = RowInt(fields, "_langEnum");
                      if (lang >= 0 && lang <= 2)
                        check(path, type, "lang" + Num(lang + 1), RowText(fields, "_KeySet"));
                    } else if (type == "GameAppLoadAddin") {
                      if (auto tips = fields.find("randomTips"); tips != fields.end() && tips->is_array())
                        for (auto& tip : *tips)
                          if (tip.is_string()) check(path, type, "lang1", tip.get<std::string>());
                    }
                  }
                for (const char* list : {"roots", "children"})
                  if (auto kids = node.find(list); kids != node.end() && kids->is_array())
                    for (auto& kid : *kids) walk(kid, path);
              };
              walk(doc, "");
            }
          }};
}

std::vector<std::string> Numbered(const std::string& prefix, int n, const std::string& suffix = "") {
  std::vector<std::string> cols;
  for (int i = 1; i <= n; ++i) cols.push_back(prefix + std::to_string(i) + suffix);
  return cols;
}

void AddRules(std::vector<ContentRule>& rules) {
  // ---- rows read by id - 1 (or by position from 0) hold their position
  for (auto [table, column] : std::vector<std::pair<const char*, const char*>>{
           {"attribute", "id"}, {"level", "id"}, {"critical", "id"}, {"fangshi", "id"}, {"guid", "index"},
           {"gonggao", "id"}, {"xianzhi", "id"}, {"system", "id"}, {"weak_guid", "index"}, {"system_help_all", "id"},
           {"wu_xue_talent", "id"}, {"diqu", "id"}, {"pass_lv_time_pingjia", "id"}, {"pass_lv_power_pingjia", "id"},
           {"bag_level", "lv"}, {"te_quan_lv_exp", "lv"}, {"yuqi", "lv"}, {"yao_qing_reward", "stage"},
           {"mission", "id"}, {"mission_type", "type"}, {"te_quan_type", "te_quan_type"},
           {"equip_xing_lv", "quality"}, {"wu_xue_ta_yin", "quality"}})
    rules.push_back(ContiguousIds(table, column));
  rules.push_back(ContiguousIds("hp_ratio", "week", 0));
  rules.push_back(ContiguousIds("shop_lv", "lv", 0));
  rules.push_back(ContiguousIds("guibin", "lv", 0));

  // ---- row counts: one row per value of the enumeration or counter the rules walk
  rules.push_back(RowCount("attribute", 13, true));
  rules.push_back(RowCount("xianzhi", 16, true));
  rules.push_back(RowCount("system", 14, true));
  rules.push_back(RowCount("hp_ratio", 7));
  rules.push_back(RowCount("mission_type", 8, true));
  rules.push_back(RowCount("te_quan_type", 8, true));
  rules.push_back(RowCount("equip_xing_lv", 6, true));
  rules.push_back(RowCount("wu_xue_ta_yin", 6, true));
  rules.push_back(RowCount("fangshi", 3));
  for (const char* table : {"bag_level", "critical", "yuqi", "te_quan_lv_exp", "shop_lv", "guibin", "mission",
                            "rank_reward", "diqu_rank_reward", "ling_long_ta", "level", "gonggao"})
    rules.push_back(RowCount(table, 1, true));
  // The single draw leaves out the held talent: a rebirth must have another one to draw.
  rules.push_back(RowCount("talent", 2, true));
  // The scripture pavilion always builds its first row.
  rules.push_back(RowCount("cang_jing_ge", 1, true));

  // ---- bands in order and without gaps
  rules.push_back(BandsContiguous("equip_xing_additive", "xing_down_limit", "xing_up_limit", 1, false, "equip_type"));
  rules.push_back(GroupsTogether("equip_xing_additive", "equip_type"));
  rules.push_back(BandsContiguous("wu_xue_first_attribute_growth", "downlimit", "uplimit", 1, false, "", true));
  rules.push_back(BandsContiguous("rank_reward", "rank_down", "rank_up", 1, true));
  rules.push_back(BandsContiguous("diqu_rank_reward", "rank_down", "rank_up", 1, true));
  rules.push_back(BandsContiguous("hurt_rank_reward", "rank_down", "rank_up", 1, true, "bang_id"));
  rules.push_back(GroupsTogether("hurt_rank_reward", "bang_id"));
  rules.push_back(InRange("hurt_rank_reward", "bang_id", 1, 3));
  rules.push_back(BandsAscending("pass_lv_time_pingjia", "time_up_limit"));
  rules.push_back(BandsAscending("pass_lv_power_pingjia", "power_up_limit"));
  rules.push_back(BandsAscending("bag_level", "capacity"));
  rules.push_back(BandsAscending("guibin", "need_shengwang"));
  rules.push_back({"growth-bands", [](ContentCheck& c) {
                     // An upper bound of 0 is the open-ended band; only the last band may be one.
                     const json* rows = c.Rows("wu_xue_first_attribute_growth");
                     if (!rows) return;
                     for (size_t i = 0; i + 1 < rows->size(); ++i)
                       if (RowInt((*rows)[i], "uplimit") == 0)
                         c.Fail("wu_xue_first_attribute_growth", RowNo(i), c.currentRule(),
                                "the open-ended band (uplimit 0) is not the last band");
                   }});
  rules.push_back({"sign-in-loops", [](ContentCheck& c) {
                     // Loops run from 0 without gaps, each loop's days 1, 2, ... in file order.
                     const json* rows = c.Rows("qitianqiandao");
                     if (!rows) return;
                     std::map<int64_t, int64_t> days;
                     int64_t lastLoop = -1;
                     for (size_t i = 0; i < rows->size(); ++i) {
                       int64_t loop = RowInt((*rows)[i], "loopid"), day = RowInt((*rows)[i], "day");
                       if (loop != lastLoop && (days.count(loop) || loop != lastLoop + 1))
                         c.Fail("qitianqiandao", RowNo(i), c.currentRule(),
                                "loop " + Num(loop) + " does not follow loop " + Num(lastLoop));
                       lastLoop = loop;
                       if (day != ++days[loop])
                         c.Fail("qitianqiandao", RowNo(i), c.currentRule(),
                                "day " + Num(day) + " of loop " + Num(loop) + ", expected " + Num(days[loop]));
                     }
                   }});
  rules.push_back({"stall-levels", [](ContentCheck& c) {
                     // Every stall has level rows; a stall's n-th row is its level n.
                     const json* stalls = c.Rows("fangshi");
                     const json* levels = c.Rows("fangshi_lv");
                     if (!stalls || !levels) return;
                     std::map<int64_t, int64_t> count;
                     for (size_t i = 0; i < levels->size(); ++i) {
                       int64_t id = RowInt((*levels)[i], "id"), lv = RowInt((*levels)[i], "lv");
                       if (lv != ++count[id])
                         c.Fail("fangshi_lv", RowNo(i), c.currentRule(),
                                "stall " + Num(id) + " row " + Num(count[id]) + " holds lv " + Num(lv));
                     }
                     for (size_t i = 0; i < stalls->size(); ++i)
                       if (!count.count(RowInt((*stalls)[i], "id")))
                         c.Fail("fangshi", RowNo(i), c.currentRule(), "the stall has no level rows");
                   }});

  // ---- every id that one table names exists in the table it names
  rules.push_back(ItemReferences("currency", {"use_reward_item"}));
  rules.push_back(References("currency", "re_wu_xue", "wu_xue", "wu_xue_id"));
  rules.push_back(References("currency", "re_equip", "equipment", "equipment_id"));
  rules.push_back(ItemReferences("equipment", {"item_id"}));
  rules.push_back(References("equipment", "item_id", "currency", "item_id", {}));
  rules.push_back(References("weapon", "equipment_id", "equipment", "equipment_id", {}));
  rules.push_back(References("level", "xiao_guai", "level_enemy", "enemy_id", {}));
  rules.push_back(References("level", "boss", "level_enemy", "enemy_id", {}));
  rules.push_back(References("wu_xue", "talent_rumen", "wu_xue_talent", "id", {}));
  rules.push_back(References("wu_xue", "talent_qianli", "wu_xue_talent", "id", {}));
  rules.push_back(ItemReferences("item_combine", {"mat1", "mat2", "mat3", "combine_item"}));
  rules.push_back(ItemReferences("bag_level", {"resume_mat1", "resume_mat2", "resume_mat3"}));
  rules.push_back(ItemReferences("shop_item_pool", {"item_id"}));
  rules.push_back(References("shop_item_pool", "item_id", "currency", "item_id", {}));
  for (int i = 1; i <= 12; ++i)
    rules.push_back(References("shop_lv", "unlock" + std::to_string(i), "shop_item_pool", "shop_id", {0}));
  rules.push_back(ItemReferences("yan_wu_shop", {"item_id"}));
  rules.push_back(ItemReferences("cang_jing_ge", {"duihuan_item", "resume_item"}));
  rules.push_back(ItemReferences("yuan_bao_shop", {"item_id1", "item_id2", "item_id3", "item_id4"}));
  rules.push_back(ItemReferences("fangshi", Numbered("prop_", 5, "_id")));
  rules.push_back(References("fangshi_lv", "id", "fangshi", "id", {}));
  rules.push_back(ItemReferences("rank_reward", Numbered("reward_item", 5)));
  rules.push_back(ItemReferences("diqu_rank_reward", Numbered("reward_item", 5)));
  rules.push_back(ItemReferences("hurt_rank_reward", Numbered("reward_item_id", 5)));
  rules.push_back(ItemReferences("te_quan_package", Numbered("item_id", 5)));
  rules.push_back(ItemReferences("qitianqiandao", {"award_id_1", "award_id_2"}));
  rules.push_back(ItemReferences("yao_qing_reward", {"item_id1", "item_id2"}));
  rules.push_back(ItemReferences("mission", {"reward_item"}));
  rules.push_back(ItemReferences("shi_lian_all_pass_add", {"reward_item"}));
  rules.push_back(ItemReferences("wu_xue_ta_yin", Numbered("resume_item", 4)));
  rules.push_back(References("shi_lian_all_pass_add", "boss_id", "shi_lian_boss", "boss_id", {}));
  for (const char* col : {"window_dialog", "fight_dialog", "da_zhao_dialog"})
    rules.push_back(References("shi_lian_boss", col, "shi_lian_dialog", "dialog_id", {}));
  rules.push_back(References("shi_lian_boss", "bang_id", "hurt_rank_reward", "bang_id", {}));
  rules.push_back(References("te_quan_lv_arg", "te_quan_type", "te_quan_type", "te_quan_type", {}));
  rules.push_back(References("te_quan_lv_arg", "lv", "te_quan_lv_exp", "lv", {}));
  rules.push_back(References("te_quan_package", "lv", "te_quan_lv_exp", "lv", {}));
  rules.push_back(References("system_help_appoint", "help_id", "system_help_all", "id", {}));
  for (const char* col : {"guid1", "guid2", "guid3"})
    rules.push_back(References("mission_type", col, "weak_guid", "index", {0}));
  rules.push_back(References("guid", "weak_guid_id", "weak_guid", "index", {0}));
  rules.push_back(References("guid", "xianzhi_id", "xianzhi", "id", {0}));
  rules.push_back(References("guid", "tip_hide_xianzhi_id", "xianzhi", "id", {0}));
  rules.push_back(References("guid", "refer_system", "system", "id", {0}));
  // The feature table names counters 1 to 16 in its first condition; the others may be unset.
  rules.push_back(References("system", "xianzhi_id", "xianzhi", "id", {}));
  rules.push_back(References("system", "xianzhi_id2", "xianzhi", "id", {0}));
  rules.push_back(References("system", "noopen_xianzhi_id", "xianzhi", "id", {0}));
  rules.push_back(References("mission", "unlock_fangshi", "system", "id", {0}));
  rules.push_back(InRange("talent", "type_id", 1, 7));
  rules.push_back(InRange("mission", "type", 1, 8));
  rules.push_back(InRange("shenqi", "effect_type1", 1, 19));
  rules.push_back(InRange("shenqi", "effect_type2", 0, 19));
  rules.push_back({"mission-arguments", [](ContentCheck& c) {
                     // What a mission kind reads its argument as, and kinds whose progress would
                     // never move with the compute type given.
                     const json* rows = c.Rows("mission");
                     if (!rows) return;
                     std::map<int64_t, std::pair<std::string, std::string>> target = {
                         {1, {"level_enemy", "enemy_id"}}, {2, {"wu_xue", "wu_xue_id"}}, {3, {"wu_xue", "wu_xue_id"}},
                         {6, {"attribute", "id"}},         {7, {"xianzhi", "id"}},       {8, {"equipment", "equipment_id"}}};
                     for (size_t i = 0; i < rows->size(); ++i) {
                       const json& r = (*rows)[i];
                       int64_t type = RowInt(r, "type"), arg = RowInt(r, "type_arg"), compute = RowInt(r, "compute_type");
                       auto t = target.find(type);
                       if (t != target.end()) {
                         const json* targets = c.Rows(t->second.first);
                         if (targets && !ColumnValues(*targets, t->second.second).count(arg))
                           c.Fail("mission", RowNo(i), c.currentRule(),
                                  "type_arg " + Num(arg) + " is no " + t->second.second + " of " + t->second.first + "_cf.json");
                       }
                       bool stuck = (type == 3 || type == 4 || type == 5) ? compute == 2 : type == 7 && compute != 1;
                       if (stuck && RowInt(r, "bind_lv") <= 0)
                         c.Fail("mission", RowNo(i), c.currentRule(),
                                "a mission of type " + Num(type) + " with compute_type " + Num(compute) + " never progresses");
                     }
                   }});

  // ---- martial arts and weapons
  rules.push_back({"art-items", [](ContentCheck& c) {
                     // Every art is also the item of its manual, of the same quality.
                     const json* arts = c.Rows("wu_xue");
                     const json* items = c.Rows("currency");
                     if (!arts || !items) return;
                     std::map<int64_t, int64_t> quality;
                     for (auto& it : *items) quality[RowInt(it, "item_id")] = RowInt(it, "quality");
                     for (size_t i = 0; i < arts->size(); ++i) {
                       int64_t id = RowInt((*arts)[i], "wu_xue_id"), q = RowInt((*arts)[i], "quality");
                       auto it = quality.find(id);
                       if (it == quality.end())
                         c.Fail("wu_xue", RowNo(i), c.currentRule(), "art " + Num(id) + " is no item of currency_cf.json");
                       else if (it->second != q)
                         c.Fail("wu_xue", RowNo(i), c.currentRule(),
                                "art " + Num(id) + " has quality " + Num(q) + ", its item " + Num(it->second));
                     }
                   }});
  rules.push_back({"art-kinds", [](ContentCheck& c) {
                     // Every art's kind and quality has its attribute slots.
                     const json* arts = c.Rows("wu_xue");
                     const json* types = c.Rows("wu_xue_quality_type");
                     if (!arts || !types) return;
                     std::set<std::pair<int64_t, int64_t>> known;
                     for (auto& t : *types) known.insert({RowInt(t, "type"), RowInt(t, "quality")});
                     for (size_t i = 0; i < arts->size(); ++i) {
                       int64_t type = RowInt((*arts)[i], "type"), q = RowInt((*arts)[i], "quality");
                       if (type < 1 || type > 5 || q < 1 || q > 6)
                         c.Fail("wu_xue", RowNo(i), c.currentRule(), "kind " + Num(type) + " or quality " + Num(q) + " unknown");
                       else if (!known.count({type, q}))
                         c.Fail("wu_xue", RowNo(i), c.currentRule(),
                                "no row of wu_xue_quality_type_cf.json for kind " + Num(type) + ", quality " + Num(q));
                     }
                   }});
  rules.push_back({"duel-draws", [](ContentCheck& c) {
                     // The duel draws an art of qualities 1 to 5, and then a weapon of that art's kind
                     // and a quality of 1 to 5: each kind needs both at every one of those qualities.
                     const json* arts = c.Rows("wu_xue");
                     const json* weapons = c.Rows("weapon");
                     const json* equipment = c.Rows("equipment");
                     const json* items = c.Rows("currency");
                     if (!arts || !weapons || !equipment || !items) return;
                     std::map<int64_t, int64_t> itemOfEquip, quality;
                     for (auto& e : *equipment) itemOfEquip[RowInt(e, "equipment_id")] = RowInt(e, "item_id");
                     for (auto& it : *items) quality[RowInt(it, "item_id")] = RowInt(it, "quality");
                     std::set<std::pair<int64_t, int64_t>> haveArt, haveWeapon;
                     for (auto& a : *arts) haveArt.insert({RowInt(a, "type"), RowInt(a, "quality")});
                     for (auto& w : *weapons) {
                       auto e = itemOfEquip.find(RowInt(w, "equipment_id"));
                       if (e == itemOfEquip.end()) continue;
                       auto q = quality.find(e->second);
                       if (q != quality.end()) haveWeapon.insert({RowInt(w, "type"), q->second});
                     }
                     for (int kind = 1; kind <= 3; ++kind)
                       for (int q = 1; q <= 5; ++q) {
                         if (!haveArt.count({kind, q}))
                           c.Fail("wu_xue", 0, c.currentRule(), "no weapon art of kind " + Num(kind) + " and quality " + Num(q));
                         if (!haveWeapon.count({kind, q}))
                           c.Fail("weapon", 0, c.currentRule(), "no weapon of kind " + Num(kind) + " and quality " + Num(q));
                       }
                   }});
  rules.push_back({"hit-sounds", [](ContentCheck& c) {
                     // The hit sound is the name followed by 1 or 2 and ".wav": both variants need a
                     // name to build on.
                     const json* rows = c.Rows("weapon");
                     if (!rows) return;
                     for (size_t i = 0; i < rows->size(); ++i) {
                       std::string name = RowText((*rows)[i], "hit_sound_name");
                       bool hasExtension = name.size() >= 4 && name.compare(name.size() - 4, 4, ".wav") == 0;
                       if (name.empty() || hasExtension)
                         c.Fail("weapon", RowNo(i), c.currentRule(),
                                "hit_sound_name \"" + name + "\" names no " + name + "1.wav / " + name + "2.wav pair");
                     }
                   }});
  rules.push_back({"default-ids", [](ContentCheck& c) {
                     // The default weapon and art stand in for the hero's and a duel opponent's.
                     // The default art is the active art of the default weapon, so both are swords,
                     // and the art has a first value above 0 (else it could never be active and the
                     // post-load check would find no art to use).
                     if (const json* weapons = c.Rows("weapon"))
                       if (auto id = Parameter(c, "default_weapon_id")) {
                         bool sword = false, known = false;
                         for (auto& w : *weapons)
                           if (RowInt(w, "equipment_id") == *id) known = true, sword = RowInt(w, "type") == 1;
                         if (!known)
                           c.Fail("canshu", 0, c.currentRule(), "default_weapon_id " + Num(*id) + " is no weapon of weapon_cf.json");
                         else if (!sword)
                           c.Fail("canshu", 0, c.currentRule(), "default_weapon_id " + Num(*id) + " is no sword");
                       }
                     if (const json* arts = c.Rows("wu_xue"))
                       if (auto id = Parameter(c, "default_wuxue_id")) {
                         bool swordArt = false;
                         for (auto& a : *arts)
                           if (RowInt(a, "wu_xue_id") == *id && RowInt(a, "type") == 1 && RowInt(a, "add_attribute_value") > 0)
                             swordArt = true;
                         if (!swordArt)
                           c.Fail("canshu", 0, c.currentRule(),
                                  "default_wuxue_id " + Num(*id) + " is no sword art with add_attribute_value above 0");
                       }
                     const json* items = c.Rows("currency");
                     for (const char* key : {"duijue_win_reward_item_id_everytime", "ling_long_ta_unlock_need_item_id"})
                       if (auto id = Parameter(c, key); id && items && !ColumnValues(*items, "item_id").count(*id))
                         c.Fail("canshu", 0, c.currentRule(), std::string(key) + " " + Num(*id) + " is no item of currency_cf.json");
                     // The duel's win toast always names YanWuLing, whatever the parameter pays.
                     if (auto id = Parameter(c, "duijue_win_reward_item_id_everytime"); id && *id != 5)
                       c.Fail("canshu", 0, c.currentRule(),
                              "duijue_win_reward_item_id_everytime " + Num(*id) + " is not 5 (YanWuLing), which the win toast names");
                     if (auto id = Parameter(c, "advert_id"); id && c.Rows("gonggao") &&
                                                             (*id < 1 || *id > static_cast<int>(c.Rows("gonggao")->size())))
                       c.Fail("canshu", 0, c.currentRule(), "advert_id " + Num(*id) + " is no notice of gonggao_cf.json");
                     if (auto last = Parameter(c, "pass_lv_id"); last && c.Rows("level") &&
                                                                (*last < 1 || *last > static_cast<int>(c.Rows("level")->size())))
                       c.Fail("canshu", 0, c.currentRule(), "pass_lv_id " + Num(*last) + " is no level of level_cf.json");
                   }});

  // ---- levels and enemies
  rules.push_back({"level-enemies", [](ContentCheck& c) {
                     const json* levels = c.Rows("level");
                     const json* enemies = c.Rows("level_enemy");
                     if (!levels || !enemies) return;
                     std::map<int64_t, int64_t> type;
                     for (auto& e : *enemies) type[RowInt(e, "enemy_id")] = RowInt(e, "type");
                     for (size_t i = 0; i < levels->size(); ++i) {
                       auto boss = type.find(RowInt((*levels)[i], "boss"));
                       auto monster = type.find(RowInt((*levels)[i], "xiao_guai"));
                       if (boss != type.end() && boss->second != 2)
                         c.Fail("level", RowNo(i), c.currentRule(), "the boss " + Num(boss->first) + " is no enemy of type 2");
                       if (monster != type.end() && monster->second != 1)
                         c.Fail("level", RowNo(i), c.currentRule(), "the monster " + Num(monster->first) + " is no enemy of type 1");
                     }
                   }});
  rules.push_back(InRange("level_enemy", "hp", 1, INT32_MAX, "enemy-health"));
  // The invitation panel divides by the invitees a stage needs.
  rules.push_back(InRange("yao_qing_reward", "need_num", 1, INT32_MAX, "invite-need"));
  // The tower's red dot reads a next slot id of 0 or less as "no slot left".
  rules.push_back(InRange("ling_long_ta", "slot_id", 1, INT32_MAX, "tower-slots"));
  for (const char* col : {"jian_defend", "dao_defend", "qiang_defend"})
    rules.push_back(InRange("level_enemy", col, 0, 10000, "defences"));

  // ---- shop, guests, talents, artifacts, trial bosses
  rules.push_back({"guest-levels", [](ContentCheck& c) {
                     // A fresh shop is at guest level 0, which must not discount.
                     const json* rows = c.Rows("guibin");
                     if (!rows || rows->empty()) return;
                     if (RowInt((*rows)[0], "lv") != 0 || RowInt((*rows)[0], "item_zhekou") != 100)
                       c.Fail("guibin", 1, c.currentRule(), "the first guest level must be level 0 with item_zhekou 100");
                   }});
  rules.push_back({"shop-recovery", [](ContentCheck& c) {
                     // The refresh recovery counts whole periods of this many seconds.
                     if (auto r = Parameter(c, "refresh_cnt_recover_time"); r && *r <= 0)
                       c.Fail("canshu", 0, c.currentRule(), "refresh_cnt_recover_time " + Num(*r) + " must be above 0");
                   }});
  rules.push_back({"shop-unlocks", [](ContentCheck& c) {
                     // A shop level lists the goods it adds: pool entries of that unlock level.
                     const json* levels = c.Rows("shop_lv");
                     const json* pool = c.Rows("shop_item_pool");
                     if (!levels || !pool) return;
                     std::map<int64_t, int64_t> unlockLv;
                     for (auto& p : *pool) unlockLv[RowInt(p, "shop_id")] = RowInt(p, "unlock_lv");
                     for (size_t i = 0; i < levels->size(); ++i)
                       for (int k = 1; k <= 12; ++k) {
                         auto it = unlockLv.find(RowInt((*levels)[i], "unlock" + std::to_string(k)));
                         if (it != unlockLv.end() && it->second != RowInt((*levels)[i], "lv"))
                           c.Fail("shop_lv", RowNo(i), c.currentRule(),
                                  "unlock" + std::to_string(k) + " " + Num(it->first) + " is unlocked at level " + Num(it->second));
                       }
                   }});
  rules.push_back({"talent-weights", [](ContentCheck& c) {
                     const json* rows = c.Rows("talent");
                     if (!rows) return;
                     int64_t total = 0;
                     for (size_t i = 0; i < rows->size(); ++i) {
                       int64_t w = RowInt((*rows)[i], "weight");
                       if (w < 0) c.Fail("talent", RowNo(i), c.currentRule(), "weight " + Num(w) + " is negative");
                       total += w;
                     }
                     if (!rows->empty() && total <= 0) c.Fail("talent", 0, c.currentRule(), "the weights add up to 0");
                     // Draws are 32-bit in the tables' own terms: keep the total within them.
                     if (total > std::numeric_limits<int32_t>::max())
                       c.Fail("talent", 0, c.currentRule(), "the weights add up to " + Num(total) + ", more than 2147483647");
                   }});
  rules.push_back({"privilege-packages", [](ContentCheck& c) {
                     // Every privilege level offers its gift package once it is reached.
                     const json* levels = c.Rows("te_quan_lv_exp");
                     const json* packages = c.Rows("te_quan_package");
                     if (!levels || !packages) return;
                     const std::set<int64_t> have = ColumnValues(*packages, "lv");
                     for (size_t i = 0; i < levels->size(); ++i)
                       if (int64_t lv = RowInt((*levels)[i], "lv"); !have.count(lv))
                         c.Fail("te_quan_lv_exp", RowNo(i), c.currentRule(),
                                "privilege level " + Num(lv) + " has no row in te_quan_package_cf.json");
                   }});
  rules.push_back({"artifact-attributes", [](ContentCheck& c) {
                     // The attribute bonus of artifacts sums every slot of an attribute and reads the
                     // sum with the value type of the last slot: slots of one attribute share one type,
                     // or the bonus would depend on the order of purchase.
                     const json* rows = c.Rows("shenqi");
                     if (!rows) return;
                     std::map<int64_t, std::pair<int64_t, int>> typeOf;  // attribute -> (value type, row)
                     for (size_t i = 0; i < rows->size(); ++i)
                       for (int slot = 1; slot <= 2; ++slot) {
                         std::string n = std::to_string(slot);
                         if (RowInt((*rows)[i], "effect_type" + n) != 1) continue;
                         int64_t attr = RowInt((*rows)[i], "add_attr" + n), vt = RowInt((*rows)[i], "effect_value_type" + n);
                         if (attr < 1 || attr > 13)
                           c.Fail("shenqi", RowNo(i), c.currentRule(), "add_attr" + n + " " + Num(attr) + " is no attribute");
                         auto [it, fresh] = typeOf.emplace(attr, std::make_pair(vt, RowNo(i)));
                         if (!fresh && it->second.first != vt)
                           c.Fail("shenqi", RowNo(i), c.currentRule(),
                                  "attribute " + Num(attr) + " has value type " + Num(vt) + " here and " +
                                      Num(it->second.first) + " in row " + Num(it->second.second));
                       }
                   }});
  rules.push_back({"trial-bosses", [](ContentCheck& c) {
                     // The marquee and the trial buttons name these three bosses.
                     const json* rows = c.Rows("shi_lian_boss");
                     if (!rows) return;
                     std::set<int64_t> ids = ColumnValues(*rows, "boss_id");
                     for (int64_t id : {10010, 20010, 30010})
                       if (!ids.count(id)) c.Fail("shi_lian_boss", 0, c.currentRule(), "trial boss " + Num(id) + " is missing");
                   }});
  rules.push_back({"reward-weekdays", [](ContentCheck& c) {
                     // Weekdays 0 (Sunday) to 6; the weekly rankings also read 7 as Sunday.
                     for (const char* key : {"rank_reward_week_time", "wulin_dahui_reward_week", "shili_reward_week"})
                       if (auto day = Parameter(c, key); day && (*day < 0 || *day > 7))
                         c.Fail("canshu", 0, c.currentRule(), std::string(key) + " " + Num(*day) + " lies outside 0..7");
                   }});
  rules.push_back({"province-names", [](ContentCheck& c) {
                     // The upload names a province through the text lookup and the download maps the
                     // raw name back: a name that is also a text key would come back as no province.
                     const json* regions = c.Rows("diqu");
                     const json* texts = c.Rows("lang1");
                     if (!regions || !texts) return;
                     std::set<std::string> keys;
                     for (auto& t : *texts) keys.insert(RowText(t, "key"));
                     for (size_t i = 0; i < regions->size(); ++i)
                       if (std::string name = RowText((*regions)[i], "name"); keys.count(name))
                         c.Fail("diqu", RowNo(i), c.currentRule(), "name " + name + " is a key of lang1_cf.json");
                   }});
  rules.push_back(InRange("shi_lian_boss", "open_week", 0, 6, "weekdays"));
  rules.push_back(InRange("shi_lian_boss", "weapon_type", 1, 3));
  rules.push_back({"day-ratios", [](ContentCheck& c) {
                     // The share of hit points a trial boss starts the day with.
                     const json* rows = c.Rows("hp_ratio");
                     if (!rows) return;
                     for (size_t i = 0; i < rows->size(); ++i) {
                       double v = RowNumber((*rows)[i], "time_ratio");
                       if (!(v >= 0 && v <= 1))
                         c.Fail("hp_ratio", RowNo(i), c.currentRule(),
                                "time_ratio " + (*rows)[i].at("time_ratio").dump() + " lies outside 0..1");
                     }
                   }});

  // ---- currencies, sign-in, shop weights, recipes, help and guide
  rules.push_back({"currency-ids", [](ContentCheck& c) {
                     // Ids 1 to 17 are the currencies of the currency enumeration, and only they are:
                     // rewards up to 17 are shown and paid as currencies, higher ids as items.
                     const json* rows = c.Rows("currency");
                     if (!rows) return;
                     std::set<int64_t> present;
                     for (size_t i = 0; i < rows->size(); ++i) {
                       int64_t id = RowInt((*rows)[i], "item_id"), type = RowInt((*rows)[i], "type");
                       present.insert(id);
                       bool currencyId = id >= kFirstCurrency && id <= kLastCurrency;
                       if (currencyId && type != 0)
                         c.Fail("currency", RowNo(i), c.currentRule(), "item_id " + Num(id) + " is a currency but has type " + Num(type));
                       else if (!currencyId && type == 0)
                         c.Fail("currency", RowNo(i), c.currentRule(), "item_id " + Num(id) + " has the currency type but is no currency id (1..17)");
                     }
                     for (int64_t id = kFirstCurrency; id <= kLastCurrency; ++id)
                       if (!present.count(id)) c.Fail("currency", 0, c.currentRule(), "the currency " + Num(id) + " has no row");
                   }});
  rules.push_back({"sellable-in-shop", [](ContentCheck& c) {
                     // A piece sold from the bag goes back on sale through its shop pool row.
                     const json* items = c.Rows("currency");
                     const json* pool = c.Rows("shop_item_pool");
                     if (!items) return;
                     std::set<int64_t> pooled;
                     if (pool)
                       for (auto& p : *pool) pooled.insert(RowInt(p, "item_id"));
                     for (size_t i = 0; i < items->size(); ++i) {
                       auto sell = (*items)[i].find("can_sell");
                       if (sell == (*items)[i].end() || !sell->is_boolean() || !sell->get<bool>()) continue;
                       if (!pooled.count(RowInt((*items)[i], "item_id")))
                         c.Fail("currency", RowNo(i), c.currentRule(),
                                "item_id " + Num(RowInt((*items)[i], "item_id")) + " can be sold but has no shop_item_pool row");
                     }
                   }});
  rules.push_back({"artifact-reset-item", [](ContentCheck& c) {
                     // The item 40310 gives up every artifact when it is gained: it is used at once.
                     const json* rows = c.Rows("currency");
                     if (!rows) return;
                     for (size_t i = 0; i < rows->size(); ++i) {
                       if (RowInt((*rows)[i], "item_id") != kShenQiResetItem) continue;
                       if (int64_t use = RowInt((*rows)[i], "can_use"); use != kAutoUse)
                         c.Fail("currency", RowNo(i), c.currentRule(),
                                "item_id " + Num(kShenQiResetItem) + " has can_use " + Num(use) + ", expected 2 (used at once)");
                       return;
                     }
                     c.Fail("currency", 0, c.currentRule(), "the item " + Num(kShenQiResetItem) + " has no row");
                   }});
  rules.push_back({"auto-use-chains", [](ContentCheck& c) {
                     // An item used at once is replaced by its reward, which may be used at once
                     // in turn: such a chain must end, or gaining the item never returns.
                     const json* rows = c.Rows("currency");
                     if (!rows) return;
                     std::map<int64_t, std::pair<int64_t, int>> next;  // auto-use id -> (reward, row)
                     for (size_t i = 0; i < rows->size(); ++i)
                       if (RowInt((*rows)[i], "can_use") == kAutoUse)
                         next[RowInt((*rows)[i], "item_id")] = {RowInt((*rows)[i], "use_reward_item"), RowNo(i)};
                     for (const auto& [start, first] : next) {
                       std::set<int64_t> seen{start};
                       for (int64_t id = first.first;; ) {
                         auto it = next.find(id);
                         if (it == next.end()) break;
                         if (id == start) {
                           c.Fail("currency", first.second, c.currentRule(),
                                  "item_id " + Num(start) + " reaches itself through use_reward_item");
                           break;
                         }
                         if (!seen.insert(id).second) break;  // a loop that does not pass through start
                         id = it->second.first;
                       }
                     }
                   }});
  rules.push_back({"sign-in-days", [](ContentCheck& c) {
                     // The sign-in calendar runs seven days in every loop.
                     const json* rows = c.Rows("qitianqiandao");
                     if (!rows) return;
                     std::map<int64_t, int64_t> days;
                     for (size_t i = 0; i < rows->size(); ++i) {
                       int64_t loop = RowInt((*rows)[i], "loopid");
                       if (++days[loop] == kSignInDays + 1)
                         c.Fail("qitianqiandao", RowNo(i), c.currentRule(), "loop " + Num(loop) + " has more than 7 days");
                     }
                     for (auto [loop, n] : days)
                       if (n < kSignInDays)
                         c.Fail("qitianqiandao", 0, c.currentRule(), "loop " + Num(loop) + " has " + Num(n) + " days, expected 7");
                   }});
  rules.push_back({"shop-weights", [](ContentCheck& c) {
                     // An entry's draw weight, init_weight + add_weight per level above its unlock
                     // level, stays at 0 or above up to the last shop level; luck weights are not negative.
                     if (const json* luck = c.Rows("shop_item_fuyuan_weight"))
                       for (size_t i = 0; i < luck->size(); ++i)
                         if (int64_t v = RowInt((*luck)[i], "quality_arg"); v < 0)
                           c.Fail("shop_item_fuyuan_weight", RowNo(i), c.currentRule(), "quality_arg " + Num(v) + " is negative");
                     const json* pool = c.Rows("shop_item_pool");
                     if (!pool) return;
                     std::optional<int64_t> lastLv;
                     if (const json* levels = c.Rows("shop_lv"); levels && !levels->empty())
                       lastLv = RowInt(levels->back(), "lv");
                     for (size_t i = 0; i < pool->size(); ++i) {
                       const json& r = (*pool)[i];
                       int64_t init = RowInt(r, "init_weight"), add = RowInt(r, "add_weight"), unlock = RowInt(r, "unlock_lv");
                       if (init < 0) {
                         c.Fail("shop_item_pool", RowNo(i), c.currentRule(), "init_weight " + Num(init) + " is negative");
                       } else if (lastLv && *lastLv > unlock && init + add * (*lastLv - unlock) < 0) {
                         c.Fail("shop_item_pool", RowNo(i), c.currentRule(),
                                "the weight falls to " + Num(init + add * (*lastLv - unlock)) + " at shop level " + Num(*lastLv));
                       }
                     }
                   }});
  rules.push_back({"recipe-materials", [](ContentCheck& c) {
                     // A material finds its recipe by itself: it may belong to one recipe only.
                     const json* rows = c.Rows("item_combine");
                     if (!rows) return;
                     std::map<int64_t, int> recipeOf;  // material -> row
                     for (size_t i = 0; i < rows->size(); ++i)
                       for (const char* col : {"mat1", "mat2", "mat3"}) {
                         int64_t mat = RowInt((*rows)[i], col);
                         if (mat <= 0) continue;
                         auto [it, fresh] = recipeOf.emplace(mat, RowNo(i));
                         if (!fresh && it->second != RowNo(i))
                           c.Fail("item_combine", RowNo(i), c.currentRule(),
                                  std::string(col) + " " + Num(mat) + " is a material of the recipe in row " + Num(it->second) + " too");
                       }
                   }});
  rules.push_back({"help-types", [](ContentCheck& c) {
                     // The trial bosses' (1) and the attributes' (2) help buttons look their row up.
                     const json* rows = c.Rows("system_help_appoint");
                     if (!rows) return;
                     std::set<int64_t> types = ColumnValues(*rows, "system");
                     for (int64_t type : {1, 2})
                       if (!types.count(type)) c.Fail("system_help_appoint", 0, c.currentRule(), "no help row of system " + Num(type));
                   }});
  rules.push_back({"guide-stages", [](ContentCheck& c) {
                     // A step id outside the table belongs to stage 1, whose first step the guide
                     // then starts from.
                     const json* rows = c.Rows("guid");
                     if (!rows) return;
                     if (!ColumnValues(*rows, "stage").count(1)) c.Fail("guid", 0, c.currentRule(), "no step of stage 1");
                   }});
  rules.push_back({"text-placeholders", [](ContentCheck& c) {
                     // Texts that the game fills with numbered values need their placeholders.
                     const json* rows = c.Rows("lang1");
                     if (!rows) return;
                     const std::vector<std::pair<const char*, int>> keys = {
                         {"get_currency_pz", 2}, {"get_item_pz", 1}, {"buzu_desc", 1}, {"ling_long_save_wear_equip_tip", 1}};
                     for (auto [key, count] : keys)
                       for (size_t i = 0; i < rows->size(); ++i) {
                         if (RowText((*rows)[i], "key") != key) continue;
                         std::string value = RowText((*rows)[i], "value");
                         for (int n = 0; n < count; ++n)
                           if (value.find("{" + std::to_string(n) + "}") == std::string::npos)
                             c.Fail("lang1", RowNo(i), c.currentRule(),
                                    std::string(key) + " lacks the placeholder {" + std::to_string(n) + "}");
                         break;  // the first row of a key is the one shown
                       }
                   }});
  rules.push_back({"offline-and-attack-rates", [](ContentCheck& c) {
                     // The offline reward divides by the cap, and the fight turns an attack rate r
                     // into an interval of 1 / r.
                     if (auto cap = Parameter(c, "offline_reward_time_up_limit"); cap && *cap <= 0)
                       c.Fail("canshu", 0, c.currentRule(), "offline_reward_time_up_limit " + Num(*cap) + " is not above 0");
                     const json* rows = c.Rows("yuqi");
                     if (!rows) return;
                     for (size_t i = 0; i < rows->size(); ++i) {
                       const json& speed = (*rows)[i].contains("atk_speed") ? (*rows)[i]["atk_speed"] : json();
                       if (!speed.is_number() || !(speed.get<double>() > 0))
                         c.Fail("yuqi", RowNo(i), c.currentRule(), "atk_speed " + speed.dump() + " is not above 0");
                     }
                   }});
  rules.push_back(SceneTextKeys());
  rules.push_back(FightTemplates());
  rules.push_back(TrialTemplates());
  rules.push_back(TrialBossIdsHaveNoDefences());
  rules.push_back(TrialRota());
  rules.push_back(MissionChain());
  rules.push_back(RechargeRows());
  rules.push_back(PrivilegeGiftItem());
  rules.push_back(ProvinceTexts());
  rules.push_back(RankListGrowth());
  rules.push_back(TowerSlotTemplate());
  rules.push_back(StallPageTemplate());
  rules.push_back(StallLevelGroups());
  rules.push_back(AutoAttackExperience());
  rules.push_back(ArtifactIconTemplate());
  rules.push_back(DramaLines());
  rules.push_back(GuestLevelNeeds());
  rules.push_back(TutorialTargetPaths());
}
}  // namespace

// The content rules the game relies on. A new rule is one more entry: a builder of
// ContentCheck.h, or {"name", [](ContentCheck& c) { ... c.Fail(table, row, c.currentRule(), why); }}.
const std::vector<ContentRule>& ContentRules() {
  static const std::vector<ContentRule> rules = [] {
    std::vector<ContentRule> list = {
        ParametersPresent(),
        // In the text tables and the parameter table the first row of a key wins, so a
        // repeated key is a row nobody reads.
        UniqueColumn("lang1", "key"),
        UniqueColumn("lang2", "key"),
        UniqueColumn("lang3", "key"),
        UniqueColumn("canshu", "key"),
        // In the keyed indexes the last row of a key hides the earlier ones.
        UniqueColumn("currency", "item_id"),
        UniqueColumn("equipment", "equipment_id"),
        UniqueColumn("level_enemy", "enemy_id"),
        UniqueColumn("wu_xue", "wu_xue_id"),
        UniqueColumn("weapon", "equipment_id"),
        UniqueColumn("mission", "mission_id"),
        UniqueColumn("shop_item_pool", "shop_id"),
        UniqueColumn("yan_wu_shop", "shop_id"),
        UniqueColumn("yuan_bao_shop", "shop_id"),
        UniqueColumn("cang_jing_ge", "shop_id"),
        UniqueColumn("ling_long_ta", "slot_id"),
        UniqueColumn("chong_zhi_dang", "dang_id"),
        UniqueColumn("guibin", "lv"),
        UniqueColumn("shenqi", "shenqi_id"),
        UniqueColumn("talent", "talent_id"),
        UniqueColumn("shi_lian_boss", "boss_id"),
        UniqueColumn("diqu", "name"),
        UniqueColumn("system_help_appoint", "system"),
        UniqueColumns("wu_xue_quality_type", {"type", "quality"}),
        UniqueColumn("shop_item_fuyuan_weight", "quality"),
        // Only the first package of a level is granted.
        UniqueColumn("te_quan_package", "lv"),
        FlightPanelTemplate(),
    };
    AddRules(list);
    return list;
  }();
  return rules;
}
