/*
 * Checks how the channel settings are read, validated and handed to the channel layer. Most tests
 * merge a small JSON patch over the shipped settings, so a case differs from a valid setup in
 * little more than the point it tests, and then call FromSettings for the columns or CheckSettings
 * for the verdict. A refusal is a runtime_error whose text names the setting without showing the
 * key. The last two tests go through registration and a full start, and they clear the global
 * factory and facade first because registration keeps what is already set.
 */
#include <nlohmann/json.hpp>

#include "ChannelWorld.h"
#include "engine/platform/Settings.h"

namespace {

using nlohmann::json;
using corvane::ChannelTable;

// The shipped settings with `patch` merged over them, as --settings does.
std::unique_ptr<engine::Settings> Shipped(const json& patch = json::object()) {
  auto s = std::make_unique<engine::Settings>();
  // The base must be loaded before the patch, which is merged over it: settings the patch does not
  // name keep their shipped values, and a null makes a setting count as missing.
  s->LoadBase(std::filesystem::path(WUXIA_ASSETS_DIR) / "settings.json");
  s->MergeJson(patch);
  return s;
}

// Wraps columns into a patch for one row. Row("ostrel_tdrl", {{"AppId", "123"}}) becomes
// {"channel":{"rows":{"ostrel_tdrl":{"AppId":"123"}}}}, which leaves the other columns of that row
// alone. Passing null for the columns takes away the whole row.
json Row(const char* row, json columns) { return {{"channel", {{"rows", {{row, std::move(columns)}}}}}}; }

TEST(ChannelTable, ShippedSettingsChooseTheConfiguredChannel) {
  testing_support::Harness h;
  auto s = Shipped();
  ChannelTable t = ChannelTable::FromSettings(*s);
  EXPECT_STREQ(ChannelTable::ChannelName(t.channel), "ostrel_tdrl");
  EXPECT_STREQ(ChannelTable::FamilyName(t.channelBi), "ostrel");
  // Constructing the layer copies the chosen columns into it. Some of them are static members,
  // read below through the class name, so they outlive this object and hold the values of the
  // layer built last.
  corvane::Chuanshanjia layer(t, "/nonexistent");
  const json& row = s->Json()["channel"]["rows"]["ostrel_tdrl"];
  EXPECT_EQ(layer.AppKey, row["AppKey"]);
  EXPECT_EQ(layer.RankAppKey, row["RankAppKey"]);
  EXPECT_EQ(corvane::Chuanshanjia::AppId, row["AppId"]);
  EXPECT_EQ(corvane::Chuanshanjia::AdsCodeId, row["AdsCodeId"]);
  EXPECT_EQ(corvane::Chuanshanjia::GroMoreId, row["GroMoreId"]);
  // The two pages are the game's own, as file addresses of the installed assets.
  EXPECT_EQ(row["privacyURL"], "file:Docs/privacy.html");
  EXPECT_EQ(row["userURL"], "file:Docs/user.html");
  for (const std::string& url : {corvane::Chuanshanjia::privacyURL, corvane::Chuanshanjia::userURL}) {
    ASSERT_TRUE(url.starts_with("file:///")) << url;
    EXPECT_TRUE(std::filesystem::is_regular_file(url.substr(7))) << url;
  }
  EXPECT_TRUE(corvane::Chuanshanjia::privacyURL.ends_with("/Docs/privacy.html"));
  EXPECT_TRUE(corvane::Chuanshanjia::userURL.ends_with("/Docs/user.html"));
  EXPECT_EQ(ChannelTable::PlatformLayer(*s), "channel");
}

TEST(ChannelTable, EveryShippedRowFitsItsFormAndKeepsTheColumnsItDoesNotName) {
  // Read from the unpatched settings, this is the value a row falls back to when it names no
  // AppKey of its own.
  const std::string defaultKey = Shipped()->GetString("channel.defaultAppKey");
  for (const char* row : {"dygame_vrmtq", "dygame_qlln", "ostrel_yndr", "ostrel_kstn", "ostrel_qlln", "ostrel_tdrl"}) {
    SCOPED_TRACE(row);
    // Only the choice of row changes. The table of rows stays as shipped, so the loop checks the
    // real content of each one.
    auto s = Shipped({{"channel", {{"row", row}}}});
    ChannelTable t = ChannelTable::FromSettings(*s);
    EXPECT_STREQ(ChannelTable::ChannelName(t.channel), row);
    const json& named = s->Json()["channel"]["rows"][row];
    // Expects the row's own text where the column is named and the earlier value otherwise. For
    // ostrel_yndr, which names no AppKey, the expected key is therefore the default one.
    auto expect = [&](const char* column, const std::string& got, const std::string& earlier) {
      EXPECT_EQ(got, named.contains(column) ? named[column].get<std::string>() : earlier) << column;
    };
    expect("AppKey", t.columns.AppKey, defaultKey);
    expect("AppId", t.columns.AppId, "");
    expect("RankAppKey", t.columns.RankAppKey, "");
    expect("AdsCodeId", t.columns.AdsCodeId, "");
    expect("GroMoreId", t.columns.GroMoreId, "");
    expect("privacyURL", t.columns.privacyURL, "");
    expect("userURL", t.columns.userURL, "");
  }
  // The forms the rows must keep: the default key where a row names none, the title as key.
  EXPECT_EQ(ChannelTable::FromSettings(*Shipped({{"channel", {{"row", "ostrel_yndr"}}}})).columns.AppKey, defaultKey);
  ChannelTable qlln = ChannelTable::FromSettings(*Shipped({{"channel", {{"row", "dygame_qlln"}}}}));
  EXPECT_EQ(qlln.columns.AppKey, qlln.columns.RankAppKey);
}

// Each case breaks one rule of the form. The file address Docs/../../etc/passwd, for example,
// leaves the assets because the first .. cancels Docs and the second climbs above the assets
// folder.
TEST(ChannelTable, SettingsOutsideTheFormRefuseTheStart) {
  // The real key serves twice: one case puts it into a row that must not have a key, and the loop
  // checks that no refusal repeats it.
  const std::string key = Shipped()->GetString("channel.rows.ostrel_tdrl.AppKey");
  struct Case {
    const char* what;
    json patch;
    // A fragment is enough, because the loop searches for it inside the whole message. Some cases
    // give only the setting and the start of the rule.
    const char* message;
  } cases[] = {
      {"unknown row", {{"channel", {{"row", "ostrel_abcd"}}}}, "the setting channel.row names no known channel row"},
      {"row not a text", {{"channel", {{"row", 5}}}}, "the setting channel.row must be a text"},
      {"unknown family", {{"channel", {{"family", "wechat"}}}}, "the setting channel.family must be"},
      {"no family", {{"channel", {{"family", nullptr}}}}, "the setting channel.family must be"},
      {"no channel table", {{"channel", nullptr}}, "the setting channel is missing"},
      {"chosen row missing", Row("ostrel_tdrl", nullptr), "the setting channel.rows.ostrel_tdrl is missing"},
      {"unknown row in the table", Row("ostrel_zzzz", json::object()), "channel.rows.ostrel_zzzz names no known"},
      {"bad default key", {{"channel", {{"defaultAppKey", "0000"}}}}, "channel.defaultAppKey must be 32"},
      {"upper-case key", Row("ostrel_tdrl", {{"AppKey", "3333333333333333333333333333333A"}}),
       "channel.rows.ostrel_tdrl.AppKey must be 32 lower-case hexadecimal digits"},
      {"short key", Row("ostrel_tdrl", {{"AppKey", "abc"}}), "channel.rows.ostrel_tdrl.AppKey must be 32"},
      {"no own key", Row("ostrel_tdrl", {{"AppKey", nullptr}}), "channel.rows.ostrel_tdrl.AppKey must be set"},
      {"app id of 7 digits", Row("ostrel_tdrl", {{"AppId", "1234567"}}), "channel.rows.ostrel_tdrl.AppId must be 5 decimal digits"},
      {"app id with a letter", Row("ostrel_tdrl", {{"AppId", "1234a"}}), "channel.rows.ostrel_tdrl.AppId must be 5"},
      {"app id as a number", Row("ostrel_tdrl", {{"AppId", 10005}}), "channel.rows.ostrel_tdrl.AppId must be a text"},
      {"placement of 15 digits", Row("ostrel_tdrl", {{"AdsCodeId", "100000000000000"}}), "AdsCodeId must be 16 decimal digits"},
      {"no network id", Row("ostrel_tdrl", {{"GroMoreId", nullptr}}), "ostrel_tdrl.GroMoreId must be 7 decimal digits"},
      {"title without csj", Row("ostrel_tdrl", {{"RankAppKey", "wuxia"}}), "RankAppKey must be \"csj\" followed by"},
      {"title with a space", Row("ostrel_tdrl", {{"RankAppKey", "csj wuxia"}}), "RankAppKey must be \"csj\""},
      {"link not on the web", Row("ostrel_tdrl", {{"privacyURL", "ftp://agency.example.com/app/privacy.html"}}),
       "privacyURL must be an absolute web address with the path /app/privacy.html"},
      {"link with another path", Row("ostrel_tdrl", {{"userURL", "https://agency.example.com/user.html"}}),
       "userURL must be an absolute web address with the path /app/user.html"},
      {"file address leaving the assets", Row("ostrel_tdrl", {{"privacyURL", "file:Docs/../../etc/passwd"}}),
       "privacyURL must be an absolute web address with the path /app/privacy.html, or a file address"},
      {"file address of a folder", Row("ostrel_tdrl", {{"userURL", "file:///usr/share/doc/"}}), "userURL must be"},
      {"file address of another host", Row("ostrel_tdrl", {{"userURL", "file://host/doc.html"}}), "userURL must be"},
      {"file address with a query", Row("ostrel_tdrl", {{"userURL", "file:Docs/user.html?x=1"}}), "userURL must be"},
      {"unknown column", Row("ostrel_tdrl", {{"AppSecret", "x"}}), "ostrel_tdrl.AppSecret is not a column"},
      {"key on a default-key row", {{"channel", {{"row", "ostrel_yndr"}, {"rows", {{"ostrel_yndr", {{"AppKey", key}}}}}}}},
       "ostrel_yndr.AppKey must not be set"},
      {"key unlike the title", {{"channel", {{"row", "dygame_qlln"}, {"rows", {{"dygame_qlln", {{"AppKey", "csjother"}}}}}}}},
       "dygame_qlln.AppKey must be the same text as RankAppKey"},
      {"network id on a row without one", {{"channel", {{"row", "ostrel_qlln"}, {"rows", {{"ostrel_qlln", {{"GroMoreId", "1234567"}}}}}}}},
       "ostrel_qlln.GroMoreId must be empty"},
      {"unknown platform layer", {{"platform", {{"layer", "cloud"}}}}, "the setting platform.layer must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = Shipped(c.patch);
    try {
      ChannelTable::CheckSettings(*s);
      // Reached only when CheckSettings did not throw. It records the failure and lets the loop go
      // on to the remaining cases.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // The message may name the setting but not quote its value. The case that sets the real key
      // on a default-key row would show a leak here.
      EXPECT_EQ(std::string(e.what()).find(key), std::string::npos) << "the message shows the key";
    }
  }
}

// The counterpart to the refused file addresses: one relative to the assets and one absolute. Both
// columns get the same link, so each form has to pass for both of them.
TEST(ChannelTable, TheTwoLinksMayBeFileAddressesOfPagesBesidesWebAddresses) {
  for (const char* link : {"file:Docs/privacy.html", "file:///usr/share/wuxia-idle/privacy.html"}) {
    SCOPED_TRACE(link);
    auto s = Shipped(Row("ostrel_tdrl", {{"privacyURL", link}, {"userURL", link}}));
    EXPECT_NO_THROW(ChannelTable::CheckSettings(*s));
  }
}

TEST(ChannelTable, OfflineLayerNeedsNoChannelTable) {
  // Removing the channel table is refused under the channel layer, as the case "no channel table"
  // shows. Here the offline layer is chosen in the same patch, so the table is not required.
  auto s = Shipped({{"platform", {{"layer", "offline"}}}, {"channel", nullptr}});
  EXPECT_NO_THROW(ChannelTable::CheckSettings(*s));
}

TEST(ChannelStart, ABadChannelTableRefusesTheStartNamingTheSetting) {
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
  // The layer has to be registered before the harness boots, because the refusal comes from the
  // start of the channel layer.
  RegisterChannelLayer();
  testing_support::TempDir dir;
  const std::string key = Shipped()->GetString("channel.rows.ostrel_tdrl.AppKey");
  // Two columns are wrong at once: an AppId of 3 digits instead of 5 and a key one digit too long.
  // The log line expected below names AppKey, so that column is reported before AppId. The bad key
  // begins with the real one, so a message that quoted it would also be caught by the search for
  // the real key.
  WriteBytes(dir.path() / "bad.json", Row("ostrel_tdrl", {{"AppId", "123"}, {"AppKey", key + "0"}}).dump());
  testing_support::HarnessOptions o;
  o.settingsFile = (dir.path() / "bad.json").string();
  testing_support::Harness h(o);
  // The refusal does not leave Boot as an exception. It returns false and the reason goes to the
  // log as an error.
  EXPECT_FALSE(h.Boot());
  EXPECT_TRUE(h.log().Contains("Start refused: Channel settings refused: the setting channel.rows.ostrel_tdrl.AppKey",
                               engine::LogLevel::Error));
  for (const auto& l : h.log().Lines()) EXPECT_EQ(l.text.find(key), std::string::npos) << l.text;
  PlatformMgr::SetPlatformFactory(nullptr);
}

TEST(ChannelStart, NoLogLineShowsTheAppKey) {
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
  RegisterChannelLayer();
  const auto s = Shipped();
  // Both the row's own key and the default key are searched for, whichever of them the chosen row
  // uses.
  const std::string keys[] = {s->GetString("channel.rows.ostrel_tdrl.AppKey"), s->GetString("channel.defaultAppKey")};
  {
    // The inner block ends the harness before the facade is reset below, so the facade lives as
    // long as the world that uses it.
    testing_support::HarnessOptions o;
    o.boot = true;
    testing_support::Harness h(o);
    h.Run(3);
    // Makes sure the channel layer, which holds the key, was really running. Under another layer
    // the search below would prove nothing.
    EXPECT_EQ(typeid(*PlatformMgr::Instance()._CurSDKBass), typeid(corvane::Chuanshanjia));
    for (const auto& l : h.log().Lines())
      for (const auto& k : keys) EXPECT_EQ(l.text.find(k), std::string::npos) << l.text;
    // With an empty log the loop above would pass without comparing a single line.
    EXPECT_FALSE(h.log().Lines().empty());
  }
  PlatformMgr::ResetInstance();
  PlatformMgr::SetPlatformFactory(nullptr);
}

}  // namespace
