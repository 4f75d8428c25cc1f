// Every module's document as the game stores it: the default documents of a first start, the
// round trip of stored documents, older and newer documents, and damaged ones.
#include <gtest/gtest.h>

#include "data/Currency.h"
#include "data/PlayerData.h"
#include "support/data/DataFixture.h"

namespace {
using testing_support::DataFixture;
using testing_support::GoldenDocument;
using testing_support::ModuleKeys;

// Compares the text each module holds in memory with what is stored for it. A test fills
// fake().stored, builds the registry with Build or PlayerData::ResetAllInit, and reads the modules
// back through Live. Saves take a longer road: a module's text waits in the save cache of
// PlatformMgr, where Pending sees it, until Flush sends it to the store. Order therefore matters:
// plant, build, look at the cache, flush, then look at the writes.
class ModuleDocuments : public DataFixture {
 protected:
  // The key must name a module, because the id looked up from it is dereferenced without a check.
  // The text comes from the module in memory, not from the cache or the store.
  std::string Live(const std::string& key) {
    return PlayerData::Instance().GetDataForId(*DataEnumFromName(key)).DocumentText();
  }
  // The documents waiting in the save cache (written ones leave its timers).
  std::map<DataEnum, std::string> Pending() {
    // Taking no id, this hides the fixture's Pending(id), so tests here ask about one module
    // through count or at. The map is a copy and does not follow later saves.
    std::map<DataEnum, std::string> out;
    PlatformMgr& mgr = PlatformMgr::Instance();
    for (const auto& [id, t] : mgr._saveCacheTime) out[id] = mgr._saveCacheData.at(id);
    return out;
  }
};

TEST_F(ModuleDocuments, AFirstStartHandsEveryDefaultDocumentToTheSaveCacheOnceDuringConstruction) {
  PlayerData& reg = Build();
  ASSERT_EQ(reg.Modules().size(), ModuleKeys().size());
  // Construction put each default document into the cache; nothing reached the platform yet.
  EXPECT_TRUE(fake().writes.empty());
  EXPECT_EQ(Pending().size(), ModuleKeys().size());
  // One snapshot is kept because find and end must come from the same map; two calls of Pending
  // would give iterators into different copies.
  const auto pending = Pending();
  for (const auto& key : ModuleKeys()) {
    auto it = pending.find(*DataEnumFromName(key));
    ASSERT_NE(it, pending.end()) << key;
    EXPECT_EQ(it->second, GoldenDocument(key)) << key;
    EXPECT_EQ(Live(key), GoldenDocument(key)) << key;
  }
  Flush();
  // With this total and exactly one write for each key below, no document was written twice and
  // none under another key.
  ASSERT_EQ(fake().writes.size(), ModuleKeys().size());
  for (const auto& key : ModuleKeys()) EXPECT_EQ(fake().WritesOf(key), std::vector<std::string>{GoldenDocument(key)}) << key;
}

TEST_F(ModuleDocuments, BuildingAgainFromTheStoredDefaultsSavesNothing) {
  PlantGoldens();
  Build();
  EXPECT_TRUE(Pending().empty());
  Flush();
  EXPECT_TRUE(fake().writes.empty());
  for (const auto& key : ModuleKeys()) EXPECT_EQ(Live(key), GoldenDocument(key)) << key;
}

TEST_F(ModuleDocuments, TheRegistryBuiltFromAFirstStartsFilesReadsThemBack) {
  Build();
  // Until this flush the defaults exist only in the cache, and the store would hold no files for
  // the rebuilt registry to read.
  Flush();
  PlayerData::ResetAllInit();
  EXPECT_TRUE(Pending().empty());
  for (const auto& key : ModuleKeys()) EXPECT_EQ(Live(key), fake().stored.at(key)) << key;
}

TEST_F(ModuleDocuments, UnknownKeysChangeNothing) {
  PlantGoldens();
  for (const auto& key : ModuleKeys()) {
    std::string& text = fake().stored[key];
    // Position 1 lies just after the opening brace and the inserted text ends in a comma, so
    // {"id":5} becomes {"zzLater":{...},"x":"y","id":5}. The result is valid JSON only if the
    // document has at least one field.
    text.insert(1, R"("zzLater":{"a":[1,2,{"b":null}]},"x":"y",)");
  }
  Build();
  EXPECT_TRUE(Pending().empty());
  for (const auto& key : ModuleKeys()) EXPECT_EQ(Live(key), GoldenDocument(key)) << key;
}

// A stored document without some fields reads the record's defaults for them (which may
// differ from the default document a first start writes).
TEST_F(ModuleDocuments, MissingFieldsReadTheirRecordDefaults) {
  struct Case {
    const char* key;
    const char* stored;
    const char* reads;
  };
  // Defaults also fill records inside lists: in Fangshi, {"id":1} gains lv 0 and {"lv":2} gains id
  // 0. The texts are compared whole, so field order counts too, and some defaults are not zero,
  // such as isKeep 2 and releaseCHAddCnt -1.
  const Case cases[] = {
      {"Setup", R"({"sound":true,"music":true,"zhenping":true,"xingneng":1,"is_rank_sq":false,"isAwardTG":false,"ispe":false})",
       R"({"sound":true,"music":true,"zhenping":true,"xingneng":1,"is_rank_sq":false,"isAwardTG":false,"ispe":false,"isKeep":2})"},
      {"Setup", "{}",
       R"({"sound":false,"music":false,"zhenping":false,"xingneng":0,"is_rank_sq":false,"isAwardTG":false,"ispe":false,"isKeep":2})"},
      {"Bag", "{}", R"({"bagLv":0})"},
      {"Mission", R"({"isAllFinish":true})", R"({"curMissionId":1,"curMissionTarValue":0,"isAllFinish":true,"defeatProgress":[]})"},
      {"DuiJue", R"({"winCnt":4})",
       R"({"totalCnt":0,"winCnt":4,"releaseDuiJueCnt":0,"releaseAdsDuiJueCnt":0,"releaseCHAddCnt":-1,"continueFailCnt":0})"},
      {"Qitiandenglu", R"({"loopid":2})",
       R"({"prelogin":"","day":0,"award_cnt":0,"loopid":2,"lastGetRewardDateTime":"","lastDay":-1})"},
      {"LoginTime", R"({"curTime":"3/6/2024 8:00:00 AM"})",
       R"({"preloginTime":"","lastOnlineTime":"","curTime":"3/6/2024 8:00:00 AM"})"},
      {"ZhenWuDian", R"({"passLvCnt":2})",
       R"({"gameTime":0,"fastPassTime":9223372036854775807,"maxPower":0,"passLvCnt":2,"isCheckTime":false,"extraTime":0,"restartState":false,"shenQiList":[]})"},
      {"Guid", R"({"id":5})", R"({"id":5,"isNew":true})"},
      {"YuQi", R"({"isUnlock":true})", R"({"lv":1,"isUnlock":true})"},
      {"Equipment", R"({"equipWeaponIndex":3})",
       R"({"equipWeaponIndex":3,"equipHuJiaIndex":0,"jianCriticalLv":1,"qiangCriticalLv":1,"daoCriticalLv":1,"equipItems":[]})"},
      {"Fangshi", R"({"get_time":0})", R"({"data":[{"id":0,"lv":0},{"id":0,"lv":0},{"id":0,"lv":0}],"get_time":0})"},
      {"Fangshi", R"({"data":[{"id":1},{"lv":2},{}]})", R"({"data":[{"id":1,"lv":0},{"id":0,"lv":2},{"id":0,"lv":0}],"get_time":0})"},
      {"WuLinDaHui", R"({"benQiPassLv":3})", R"({"isCanRedLook":true,"benQiPassLv":3,"lastGetRewardTime":-1,"cleanTime":-1})"},
      {"ShiLi", R"({"myDiquID":4})",
       R"({"myDiquID":4,"lastRank":[],"curRank":[],"lastGetRewardTime":-1,"cleanTime":-1,"isCanRedLookBack":true,"shiliValue":-1,"shiliValue_show":-1,"shiliValue_last":0})"},
      {"OfflineReward", R"({"OfflineTime":60})",
       R"({"OfflineTime":60,"yuqiReward":"0","fangshiReward":"0","refreshCntReward":0,"isOverLimit":false})"},
      // A shop document without its level or refreshes reads those of a new shop.
      {"Shop", R"({"guibinLv":2})",
       R"({"shopItems":[],"lockShopIndex":[],"shopLv":0,"guibinLv":2,"releaseRefreshCnt":5,"recoverTimeStamp":0,"curCreateIndex":0,"yuGouItems":[]})"},
      {"Currency", R"({"data":[{"configId":1,"index":0,"bigCnt":"12"},{"configId":18001,"index":5,"cnt":1}],"index":6})",
       R"({"data":[{"configId":1,"index":0,"cnt":0,"bigCnt":"12","unlock":true,"isNew":false},{"configId":18001,"index":5,"cnt":1,"bigCnt":"0","unlock":true,"isNew":false}],"index":6,"restartRewards":[]})"},
      // A missing challenger factor is drawn (the fixture's draw of 0.5) as a new document's is.
      {"ZJShiLian", R"({"bossHurt":[{"bossId":10010,"hurt":50003}]})",
       R"({"challengePersonRandValue":1.3,"bossHurt":[{"bossId":10010,"hurt":50003,"lastGetRewardTime":""}],"isGetRankReward":false,"rewardLookRed":false})"},
      {"LingLongTa", R"({"list":[{"slotId":2,"saveItem":{"configId":40001,"index":9,"cnt":1}}]})",
       R"({"list":[{"slotId":2,"saveItem":{"configId":40001,"index":9,"cnt":1,"bigCnt":"0","unlock":true,"isNew":false}}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.stored);
    // The goldens go in before the case, or they would overwrite it. They also undo the document
    // planted by the previous case.
    PlantGoldens();
    fake().stored[c.key] = c.stored;
    PlayerData::ResetAllInit();
    EXPECT_EQ(Live(c.key), c.reads);
    // Reading is no change: nothing is saved for it.
    EXPECT_FALSE(Pending().count(*DataEnumFromName(c.key)));
    // Empties the cache, so that the next case's check of Pending sees only its own saves.
    Flush();
  }
}

TEST_F(ModuleDocuments, ADamagedDocumentIsKeptAsideLoggedAndTheModuleStartsFromItsDefault) {
  struct Case {
    const char* key;
    const char* stored;
  };
  // Both oversized numbers lie one past a limit: 2147483648 follows the 32-bit maximum and
  // 9223372036854775808 the 64-bit one. 9223372036854775807 itself must stay readable, being the
  // default of fastPassTime.
  const Case cases[] = {
      {"Level", "{\"curLevel\":7,"},                       // not JSON (cut short)
      {"Level", "[{\"curLevel\":7}]"},                     // an array
      {"Setup", R"({"sound":"yes"})"},                     // a wrong type
      {"Bag", R"({"bagLv":2147483648})"},                  // a number too large for its field
      {"ZhenWuDian", R"({"fastPassTime":9223372036854775808})"},
      {"Currency", R"({"data":[{"configId":1,"bigCnt":12}]})"},  // an amount that is no text
      {"Fangshi", R"({"data":[{},{},{},{"id":1,"lv":1}]})"},  // more stalls than the market has
      {"LingLongTa", R"({"list":[{"slotId":1,"saveItem":5}]})"},
      {"Xianzhi", R"({"_list":[{"id":1,"cnt":1.5}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.stored);
    // Removes the copy kept by the previous case. Level comes twice, and with Level_unreadable_1
    // still stored the second copy would go to Level_unreadable_2 and the check below would fail.
    fake().stored.clear();
    PlantGoldens();
    fake().stored[c.key] = c.stored;
    log.Clear();
    PlayerData::ResetAllInit();
    const std::string kept = std::string(c.key) + "_unreadable_1";
    ASSERT_TRUE(fake().stored.count(kept));
    EXPECT_EQ(fake().stored.at(kept), c.stored);
    // The quotes matter: Level_unreadable_1 contains Level but not the quoted form, so the log has
    // to name the damaged key as well as its copy.
    EXPECT_TRUE(log.Contains("\"" + std::string(c.key) + "\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains(kept, engine::LogLevel::Error));
    EXPECT_EQ(Live(c.key), GoldenDocument(c.key));
    // The default replaces the damaged document through the cache.
    Flush();
    EXPECT_EQ(fake().stored.at(c.key), GoldenDocument(c.key));
  }
}

TEST_F(ModuleDocuments, ASecondDamagedDocumentOfAKeyIsKeptUnderTheNextFreeKey) {
  PlantGoldens();
  fake().stored["Guid"] = "first damage";
  Build();
  // Writes the waiting default over the first damage. The second is planted only afterwards, or
  // this write would replace it.
  Flush();
  fake().stored["Guid"] = "[2]";
  PlayerData::ResetAllInit();
  EXPECT_EQ(fake().stored.at("Guid_unreadable_1"), "first damage");
  EXPECT_EQ(fake().stored.at("Guid_unreadable_2"), "[2]");
  EXPECT_EQ(log.Count("Guid_unreadable_"), 2u);
  EXPECT_EQ(Live("Guid"), GoldenDocument("Guid"));
}

// Two routes turn the record into text, RecordToJson with dump and Write. Each document is read,
// sent through both and compared with its source, so a field lost or moved on either route fails
// here.
TEST_F(ModuleDocuments, TheCurrencysObjectMapperWritesWhatTheRecordMappingWrites) {
  PlantGoldens();
  fake().stored["Currency"] =
      R"({"data":[{"configId":1,"index":0,"cnt":0,"bigCnt":"123456789012345678901234567890","unlock":true,"isNew":false},)"
      R"({"configId":30010,"index":4,"cnt":1,"bigCnt":"0","unlock":true,"isNew":true}],"index":5,"restartRewards":[]})";
  Build();
  Currency& c = PlayerData::GetCurrency();
  for (const std::string& text : {GoldenDocument("Currency"), fake().stored.at("Currency")}) {
    CurrencyData d;
    std::string err;
    ASSERT_TRUE(data_record::Read(text, d, err)) << err;
    EXPECT_EQ(data_record::RecordToJson(d).dump(), data_record::Write(d));
    EXPECT_EQ(data_record::Write(d), text);
  }
  EXPECT_EQ(c.DocumentText(), fake().stored.at("Currency"));
  // Nothing has changed since loading, yet an explicit save still puts the document in the cache;
  // at would throw otherwise.
  c.SaveMyData();
  EXPECT_EQ(Pending().at(DataEnum::Currency), fake().stored.at("Currency"));
}

}  // namespace
