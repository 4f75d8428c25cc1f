/*
 * Checks how texts are found by key, how a label component takes its text from one of three
 * tables, and how the device language chooses the icon set. The label tests build a scene object
 * from JSON, because the component gets its table number and key from scene fields, and then step
 * the harness so that it starts. A label sets its text once, so it matters whether the tables are
 * loaded before or after the first step.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "config/FontIconManager.h"
#include "config/HelperMgr.h"
#include "config/LangConfigSetStr.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "support/config/ConfigFixture.h"
#include "support/Harness.h"

using testing_support::FixtureTables;
using testing_support::LoadConfigTables;

TEST(Lang, TheFirstRowOfARepeatedKeyWinsInLang1AndTheTableTexts) {
  auto tables = FixtureTables("config/complete");
  tables["lang1_cf.json"] = R"({"root":[
    {"key": "dup", "value": "X"}, {"key": "other", "value": "O"}, {"key": "dup", "value": "Y"}]})";
  ASSERT_TRUE(LoadConfigTables(tables));
  // GetLang1 and GetAutoLang go through separate readers of the same table, so each has to keep
  // the first row by itself.
  EXPECT_EQ(HelperMgr::GetLang1("dup"), "X");
  EXPECT_EQ(HelperMgr::GetAutoLang("dup"), "X");
  EXPECT_EQ(HelperMgr::GetLang1("other"), "O");
}

TEST(Lang, AKeyWithoutEntryIsShownAsItselfAndAnEmptyValueIsAnEntry) {
  ASSERT_TRUE(testing_support::LoadConfigFixture("config/complete"));
  EXPECT_EQ(HelperMgr::GetLang2("guankan"), "观看");
  EXPECT_EQ(HelperMgr::GetLang2("yin_liang_lack"), "yin_liang_lack");  // a lang1 key, not lang2
  EXPECT_EQ(HelperMgr::GetLang2("no such key {0}"), "no such key {0}");
  // The fallback depends on the entry being absent, not on its text being empty; otherwise this
  // would show the key.
  EXPECT_EQ(HelperMgr::GetLang1("empty_text"), "");
  EXPECT_EQ(HelperMgr::GetLang3("no_reward"), "暂无奖励");
}

namespace {
// A scene object with a text element and the component, as a scene file would give it.
engine::Text* BuildLabel(int langEnum, const std::string& key) {
  nlohmann::json node = {
      {"name", "Label"},
      {"components",
       {{{"type", "Text"}, {"fields", {{"text", "scene text"}}}},
        {{"type", "LangConfigSetStr"}, {"fields", {{"_langEnum", langEnum}, {"_KeySet", key}}}}}}};
  std::vector<std::string> errors;
  engine::InstantiateOptions opt;
  // The options hold only a pointer, so the list has to outlive the Instantiate call.
  opt.errors = &errors;
  engine::GameObject* obj = engine::Instantiate(node, nullptr, opt);
  EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  // Null when the object or its text element was not made, so callers check before use. The
  // element belongs to the scene object, not to the caller.
  return obj ? obj->GetComponent<engine::Text>() : nullptr;
}
}  // namespace

TEST(Lang, LangConfigSetStrShowsTheTextOfItsTableOnceWhenItStarts) {
  testing_support::Harness h;
  auto tables = FixtureTables("config/complete");
  // With lang2 from the fixture, all three tables hold the same key with different texts, so the
  // text shown tells which table was asked.
  tables["lang1_cf.json"] = R"({"root":[{"key": "guankan", "value": "lang1 text"}]})";
  tables["lang3_cf.json"] = R"({"root":[{"key": "guankan", "value": "lang3 text"}]})";
  ASSERT_TRUE(LoadConfigTables(tables));

  struct Case {
    int langEnum;
    const char* key;
    const char* shown;
  };
  // The numbers 0, 1 and 2 select lang1, lang2 and lang3. A missing key shows itself, while 5 and
  // -1 select no table and leave the scene's own text in place.
  const std::vector<Case> cases = {
      {0, "guankan", "lang1 text"}, {1, "guankan", "观看"},       {2, "guankan", "lang3 text"},
      {1, "missing", "missing"},     {5, "guankan", "scene text"}, {-1, "guankan", "scene text"},
  };
  std::vector<engine::Text*> labels;
  for (const Case& c : cases) labels.push_back(BuildLabel(c.langEnum, c.key));
  h.Step();
  h.Step();
  for (size_t i = 0; i < cases.size(); ++i) {
    ASSERT_NE(labels[i], nullptr);
    EXPECT_EQ(labels[i]->text(), cases[i].shown) << "case " << i;
  }

  // Set once: a later change of the table does not reach a started label.
  tables["lang2_cf.json"] = R"({"root":[{"key": "guankan", "value": "changed"}]})";
  ASSERT_TRUE(LoadConfigTables(tables));
  // The step gives the component a chance to update; without it the check below would prove
  // nothing.
  h.Step();
  EXPECT_EQ(labels[1]->text(), "观看");
}

// The loading screen's notice can start before the platform start loads the tables.
TEST(Lang, ALabelThatStartsBeforeTheTablesShowsItsTextOnceTheyLoad) {
  testing_support::Harness h;
  // Leaves the registry without rows, so the label starts with nothing to look up.
  HelperMgr::ResetInstance();
  engine::Text* label = BuildLabel(0, "ruanzhu_desc");
  ASSERT_NE(label, nullptr);
  // Both steps run before any table is loaded. The label has to go on waiting through them and not
  // count its one setting of the text as done.
  h.Step();
  h.Step();
  EXPECT_NE(label->text(), "notice text");
  auto tables = FixtureTables("config/complete");
  tables["lang1_cf.json"] = R"({"root":[{"key": "ruanzhu_desc", "value": "notice text"}]})";
  ASSERT_TRUE(LoadConfigTables(tables));
  // One step after the load is enough for the waiting label to take its text.
  h.Step();
  EXPECT_EQ(label->text(), "notice text");
  // Still once: a later load does not reach it.
  tables["lang1_cf.json"] = R"({"root":[{"key": "ruanzhu_desc", "value": "changed"}]})";
  ASSERT_TRUE(LoadConfigTables(tables));
  h.Step();
  EXPECT_EQ(label->text(), "notice text");
}

TEST(Lang, FontIconManagerTakesTheDeviceLanguage) {
  struct Case {
    const char* lang;
    FontIconType expected;
  };
  // Only English and Traditional Chinese have icons of their own; every other language,
  // the C locale included, takes the Simplified Chinese ones.
  const std::vector<Case> cases = {
      {"zh_TW.UTF-8", FontIconType::ZH_TW},   {"zh_HK.UTF-8", FontIconType::ZH_TW},
      {"zh_MO", FontIconType::ZH_TW},         {"zh_CN.UTF-8", FontIconType::ZH_CN},
      {"zh_SG.UTF-8", FontIconType::ZH_CN},   {"en_US.UTF-8", FontIconType::English},
      {"en_GB", FontIconType::English},       {"en", FontIconType::English},
      {"de_DE.UTF-8", FontIconType::ZH_CN},   {"ja_JP.UTF-8", FontIconType::ZH_CN},
      {"fr_FR@euro", FontIconType::ZH_CN},    {"C.UTF-8", FontIconType::ZH_CN},
      {"C", FontIconType::ZH_CN},             {"POSIX", FontIconType::ZH_CN},
      {"", FontIconType::ZH_CN},
  };
  // setenv may change or free the text this pointer leads to, so the value is copied before the
  // loop. Afterwards the pointer serves only to tell an unset variable from an empty one.
  const char* saved = std::getenv("LANG");
  std::string restore = saved ? saved : "";
  for (const Case& c : cases) {
    // For Chinese the territory decides: TW, HK and MO give the Traditional icons, CN and SG the
    // Simplified ones. An encoding after the dot does not change the result.
    setenv("LANG", c.lang, 1);
    // Start from a language the case does not expect, so a missed update shows.
    FontIconManager::instance().language =
        c.expected == FontIconType::English ? FontIconType::ZH_TW : FontIconType::English;
    FontIconManager::instance().Init();
    // EXPECT, not ASSERT: an assert would leave the function here and skip the restoring of LANG,
    // which later tests in the process would then see changed.
    EXPECT_EQ(FontIconManager::instance().language, c.expected) << c.lang;
  }
  if (saved) setenv("LANG", restore.c_str(), 1);
  else unsetenv("LANG");
}
