#include "config/ContentCheck.h"

// The content rules the game relies on. A new rule is one more entry: a builder of
// ContentCheck.h, or {"name", [](ContentCheck& c) { ... c.Fail(table, row, c.currentRule(), why); }}.
const std::vector<ContentRule>& ContentRules() {
  static const std::vector<ContentRule> rules = {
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
  };
  return rules;
}
