// The channel layer's rankings: reads and uploads of the four boards of the mini-game back end,
// the leaders' names the marquee reads, and the local preset board.
#include <algorithm>
#include <limits>

#include "channel/Chuanshanjia.h"
#include "channel/WebReply.h"
#include "config/DiQuHelper.h"
#include "config/HelperMgr.h"
#include "config/RankListHelper.h"
#include "core/GlobalFunc.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "data/ShiLi.h"
#include "data/WuLinDaHui.h"
#include "data/ZJShiLian.h"
#include "engine/platform/Log.h"

namespace corvane {
namespace {

using ojson = nlohmann::ordered_json;
// The world, tournament and trial boards share the first two paths and are told apart by rank_key
// in the body. The province board has a pair of its own.
constexpr const char* kGetRankPath = "/wechat/get-ranking-list";
constexpr const char* kSetRankPath = "/wechat/set-ranking-list";
constexpr const char* kGetProvincePath = "/wechat/get-province-score";
constexpr const char* kSetProvincePath = "/wechat/set-province-score";
// Seconds of scaled time between two world-board reads while they fail.
constexpr float kWorldRankRetry = 0.1f;

// Serves both the list rows and the player's own "me" entry. The reads aren't checked, so a row
// without a name or an info object still counts as a player.
RankItemData ReadItem(const nlohmann::json& row) {
  RankItemData item;
  reply::Read(row, "rank", item.rank);
  reply::Read(row, "score", item.score);
  if (const nlohmann::json* info = reply::Object(row, "info")) {
    reply::Read(*info, "name", item.info.name);
    reply::Read(*info, "avatar", item.info.avatar);
    reply::Read(*info, "userId", item.info.userId);
  }
  return item;
}

// The type and the id must belong together; nothing here checks the pair. The result is a
// reference to the player's module, not a copy.
template <typename T>
T& Module(DataEnum id) {
  return PlayerData::GetDataForId<T>(id);
}

}  // namespace

// ---- bodies

std::string Chuanshanjia::RankListBody(const std::string& rankKey, int32_t start, int32_t end) const {
  ojson body;
  body["app_id"] = RankAppKey;
  body["user_id"] = GetAndroidID();
  body["rank_key"] = rankKey;
  // The range travels as text, so 1 and 100 are sent as "1" and "100", while the scores in the
  // upload bodies are sent as numbers.
  body["num_start"] = std::to_string(start);
  body["num_end"] = std::to_string(end);
  return body.dump();
}

std::string Chuanshanjia::SetRankBody(const std::string& rankKey, int64_t score) const {
  ojson body;
  body["app_id"] = RankAppKey;
  body["user_id"] = GetAndroidID();
  body["rank_key"] = rankKey;
  body["score"] = score;
  // The name and avatar are uploaded empty. Rows written this way come back without a name, which
  // is why LeaderName has a substitute text.
  body["infos"] = ojson{{"name", ""}, {"avatar", ""}, {"userId", GetAndroidID()}};
  return body.dump();
}

// Carries neither a user id nor a range: the whole province list is requested, and it has no entry
// for the player.
std::string Chuanshanjia::ProvinceListBody() const {
  ojson body;
  body["app_id"] = RankAppKey;
  return body.dump();
}

std::string Chuanshanjia::SetProvinceBody(const std::string& province, int64_t score) const {
  ojson body;
  body["app_id"] = RankAppKey;
  body["user_id"] = GetAndroidID();
  body["province"] = province;
  body["score"] = score;
  return body.dump();
}

// ---- answers

RankData Chuanshanjia::ReadRankData(const nlohmann::json& data) {
  RankData board;
  // A "list" that is missing or not a list is an empty board; rows that are not objects are
  // no players.
  if (const nlohmann::json* list = reply::Array(data, "list")) {
    for (const nlohmann::json& row : *list)
      if (row.is_object()) board.list.push_back(ReadItem(row));
  }
  if (const nlohmann::json* me = reply::Object(data, "me")) board.me = ReadItem(*me);
  return board;
}

// Failure has two levels. No result means the text was not a JSON object, with the reason in why;
// a result whose data is unset means the object had no "data" object. Callers test both before
// they use the board.
std::optional<Chuanshanjia::RankResultData> Chuanshanjia::ReadRankResult(const std::string& text, std::string* why) {
  std::optional<nlohmann::json> root = reply::ParseObject(text, why);
  if (!root) return std::nullopt;
  RankResultData result;
  if (const nlohmann::json* data = reply::Object(*root, "data")) result.data = ReadRankData(*data);
  return result;
}

Chuanshanjia::ShiLiRankResultData Chuanshanjia::ReadShiLiRankResult(const std::string& text) {
  ShiLiRankResultData result;
  std::optional<nlohmann::json> root = reply::ParseObject(text, nullptr);
  if (!root) return result;
  const nlohmann::json* data = reply::Array(*root, "data");
  if (!data) return result;
  // Set before the loop, so an empty array gives an empty list and not the unset data that
  // OnShiLiRankReply treats as a failure.
  result.data.emplace();
  for (const nlohmann::json& row : *data) {
    // A row that isn't an object is skipped and the rest are kept, so one bad row doesn't cost the
    // whole list.
    if (!row.is_object()) continue;
    ShiLiRankItemData item;
    reply::Read(row, "score", item.score);
    reply::Read(row, "province", item.province);
    result.data->push_back(std::move(item));
  }
  return result;
}

// The board must have at least one row, because front() on an empty list is undefined. Both ways
// into this function test for that first.
std::string Chuanshanjia::LeaderName(const RankData& board) {
  const std::string& name = board.list.front().info.name;
  return name.empty() ? HelperMgr::GetLang1("no_shou_quan_player") : name;
}

void Chuanshanjia::OnRankBoardReply(const char* what, const std::string& text, const RankCall& callback,
                                    const std::function<void(const RankData&)>& leader) {
  // A failed read calls nothing back: the reading panel keeps its loading state, as its
  // callers expect.
  if (text == "{}") {
    engine::Log::Debug(std::string(what) + ": no answer");
    return;
  }
  std::string why;
  std::optional<RankResultData> result = ReadRankResult(text, &why);
  if (!result || !result->data) {
    engine::Log::Debug(std::string(what) + ": no board (" + (result ? "no data object" : why) + "): " + reply::Quote(text));
    // An answer that came but holds no board does reach the caller, as null, unlike the "{}" case
    // above. Callbacks have to accept null.
    if (callback) callback(nullptr);
    return;
  }
  // Runs before the callback for two reasons: the marquee name is already set when the panel
  // reacts, and the next line moves the board away.
  if (!result->data->list.empty() && leader) leader(*result->data);
  if (callback) callback(std::make_shared<RankData>(std::move(*result->data)));
}

// The callback tells only that the upload is over. The answer isn't passed on, so a caller can't
// tell success from failure.
void Chuanshanjia::PostUpload(const std::string& path, const std::string& body, const Action& callback) {
  // Every answer, also a failure, ends the upload: nothing is retried.
  web_.PostJson(ChannelWeb::BackEnd::MiniGame, path, body, WhileAlive([callback](const std::string&) {
                  if (callback) callback();
                }));
}

// ---- world board

void Chuanshanjia::GetWorldRank(const RankCall& callback) {
  // One callback is held at a time, so a second call replaces the first caller's. The read itself
  // starts when the delay has run out, not here.
  worldRankCallback = callback;
  delayHttpLoadWorldRank = kWorldRankRetry;
}

void Chuanshanjia::GetRankByOstrel() {
  // The answer goes to the stored callback and not to a captured one, so a repeated read reports
  // to whoever asked last. Ranks 1 to 100 are requested.
  web_.PostJson(ChannelWeb::BackEnd::MiniGame, kGetRankPath, RankListBody(kWorldRankKey, 1, 100),
                WhileAlive([this](const std::string& text) { OnWorldRankReply(text); }));
}

void Chuanshanjia::OnWorldRankReply(const std::string& text) {
  if (text == "{}") {
    // One line per run of failures: without a back end the read repeats ten times a second.
    if (!worldRankFailing_) engine::Log::Debug("GetRankByOstrel: no answer; again every 0.1 s until one comes");
    worldRankFailing_ = true;
    // The callback isn't told about the failure. It stays stored and hears the first answer that
    // is not "{}".
    delayHttpLoadWorldRank = kWorldRankRetry;
    return;
  }
  // Cleared on any real answer, even an unreadable one, so that the next run of failures is logged
  // once again.
  worldRankFailing_ = false;
  std::string why;
  std::optional<RankResultData> result = ReadRankResult(text, &why);
  if (!result || !result->data) {
    engine::Log::Debug("GetRankByOstrel: no board (" + (result ? std::string("no data object") : why) + "): " + reply::Quote(text));
    // An answer without a board ends the read: the caller gets null and no further attempt is
    // armed. Only "{}" leads to a repeat.
    if (worldRankCallback) worldRankCallback(nullptr);
    return;
  }
  // The world board's leader keeps an empty name as it is.
  if (!result->data->list.empty()) PiaoZiRankName = result->data->list.front().info.name;
  if (worldRankCallback) worldRankCallback(std::make_shared<RankData>(std::move(*result->data)));
}

void Chuanshanjia::SetWorldRank(const Action& callback) { PushWorldRankByOstrel(callback); }

void Chuanshanjia::PushWorldRankByOstrel(const Action& callback) {
  // The board is keyed by the Android id, so nothing is uploaded without one. The callback still
  // runs, at once and within this call, so callers can't rely on it coming later.
  if (GetAndroidID().empty()) {
    if (callback) callback();
    return;
  }
  const int64_t score = Module<Level>(DataEnum::Level).GetAllPassLevel();
  // Nothing passed yet: nothing to show on the board. The caller still hears the end.
  if (score <= 0) {
    if (callback) callback();
    return;
  }
  PostUpload(kSetRankPath, SetRankBody(kWorldRankKey, score), callback);
}

// ---- tournament board

void Chuanshanjia::GetWuLinDaHuiRank(const RankCall& callback, int32_t start, int32_t end) {
  GetWuLinDaHuiByDYGame(callback, start, end);
}

void Chuanshanjia::GetWuLinDaHuiByDYGame(const RankCall& callback, int32_t start, int32_t end) {
  web_.PostJson(ChannelWeb::BackEnd::MiniGame, kGetRankPath, RankListBody(kWuLinRankKey, start, end),
                WhileAlive([this, callback](const std::string& text) {
                  // The leader function is called only for a board with rows, so an empty board
                  // leaves the previous marquee name in place.
                  OnRankBoardReply("GetWuLinDaHuiByDYGame", text, callback,
                                   [this](const RankData& board) { PiaoZiWuLinName = LeaderName(board); });
                }));
}

void Chuanshanjia::SetWuLinDaHuiRank(const Action& callback, bool isReset) {
  PushWuLinDaHuiRankByDYGame(callback, isReset);
}

void Chuanshanjia::PushWuLinDaHuiRankByDYGame(const Action& callback, bool isReset) {
  // Without a device id every such player would share one row of the back end.
  if (GetAndroidID().empty()) {
    if (callback) callback();
    return;
  }
  WuLinDaHui& tour = Module<WuLinDaHui>(DataEnum::WuLinDaHui);
  // No score is uploaded during the reward week, and the caller is told of the end at once.
  if (tour.CheckIsInRewardWeek()) {
    if (callback) callback();
    return;
  }
  // There is no early return for a zero score here, unlike the world board. A pass level of 0 is
  // uploaded as 1 with isReset and as 0 without it; a level of 12 stays 12 in both cases.
  int64_t score = tour.GetPassLv();
  // A cleared period still shows its player on the board.
  if (score <= 0 && isReset) score = 1;
  PostUpload(kSetRankPath, SetRankBody(kWuLinRankKey, score), callback);
}

// ---- trial boards

void Chuanshanjia::GetZJShiLianRank(int32_t bossId, const RankCall& callback, int32_t start, int32_t end) {
  // The marquee name depends on the boss, so it is set in this wrapper and the shared reply
  // handler gets no leader function. Null and empty boards pass through to the caller untouched.
  RankCall wrapped = [this, bossId, callback](std::shared_ptr<RankData> board) {
    if (board && !board->list.empty()) {
      std::string* name = bossId == 10010   ? &PiaoZiShiLian10010Name
                          : bossId == 20010 ? &PiaoZiShiLian20010Name
                          : bossId == 30010 ? &PiaoZiShiLian30010Name
                                            : nullptr;
      // A boss without a marquee name leaves the pointer null. Its board is still delivered.
      if (name) *name = LeaderName(*board);
    }
    // Has to come last, since the move empties the pointer that the lines above read.
    if (callback) callback(std::move(board));
  };
  GetZJShiLianRankByDYGame(bossId, wrapped, start, end);
}

void Chuanshanjia::GetZJShiLianRankByDYGame(int32_t bossId, const RankCall& callback, int32_t start, int32_t end) {
  // Each boss has its own board: the key is the prefix followed by the id in decimal, such as
  // "10010". The upload builds its key the same way, and the two must stay alike or scores would
  // land on a board nobody reads.
  web_.PostJson(ChannelWeb::BackEnd::MiniGame, kGetRankPath,
                RankListBody(kShiLianRankPrefix + std::to_string(bossId), start, end),
                WhileAlive([this, callback](const std::string& text) {
                  OnRankBoardReply("GetZJShiLianRankByDYGame", text, callback, nullptr);
                }));
}

void Chuanshanjia::SetZJShiLianRank(int32_t bossId, const Action& callback) { PushZJShiLianRankByDYGame(bossId, callback); }

void Chuanshanjia::PushZJShiLianRankByDYGame(int32_t bossId, const Action& callback) {
  if (GetAndroidID().empty()) {
    if (callback) callback();
    return;
  }
  const int64_t hurt = Module<ZJShiLian>(DataEnum::ZJShiLian).GetBossHurt(bossId);
  // Without damage there is no row to show, so nothing is sent and the caller hears the end at
  // once.
  if (hurt <= 0) {
    if (callback) callback();
    return;
  }
  PostUpload(kSetRankPath, SetRankBody(kShiLianRankPrefix + std::to_string(bossId), hurt), callback);
}

// ---- province board

void Chuanshanjia::GetShiLiRank(const ShiLiRankCall& callback) { GetShiliRankByOstrel(callback); }

void Chuanshanjia::GetShiliRankByOstrel(const ShiLiRankCall& shiLiRankCallback) {
  web_.PostJson(ChannelWeb::BackEnd::MiniGame, kGetProvincePath, ProvinceListBody(),
                WhileAlive([this, shiLiRankCallback](const std::string& text) { OnShiLiRankReply(text, shiLiRankCallback); }));
}

void Chuanshanjia::OnShiLiRankReply(const std::string& text, const ShiLiRankCall& callback) {
  // "{}" gets no special case here. It parses to an object without a "data" array, so the callback
  // receives null, where the other boards' handlers call nothing.
  ShiLiRankResultData result = ReadShiLiRankResult(text);
  if (!result.data) {
    engine::Log::Debug("GetShiliRankByOstrel: no list: " + reply::Quote(text));
    if (callback) callback(nullptr);
    return;
  }
  // The first row is taken as the leader, in the order the back end sent; nothing is sorted here.
  // An empty list keeps the old marquee name and still goes to the caller.
  if (!result.data->empty()) {
    const std::string& province = result.data->front().province;
    const DiQuHelper& regions = HelperMgr::Get<DiQuHelper>();
    const int id = regions.GetIdByProvince(province);
    if (id == 0) {
      // A province the region table lacks names no region: the old leader stays, the list
      // still reaches the panel.
      engine::Log::Debug("GetShiliRankByOstrel: the leading province \"" + province + "\" is not in the region table");
    } else {
      // Slot 0 takes the region's nickname and slot 1 its name. The text is completed in a local
      // string, so the marquee name is replaced only by a finished one.
      std::string name = HelperMgr::GetLang1("shili_name");
      GlobalFunc::FillBuilder(name, 0, regions.GetNickById(id));
      GlobalFunc::FillBuilder(name, 1, regions.GetNameById(id));
      PiaoZiShiliName = name;
    }
  }
  if (callback) callback(std::make_shared<std::vector<ShiLiRankItemData>>(std::move(*result.data)));
}

void Chuanshanjia::SetShiLiRank(const Action& callback) {
  // Both conditions are tested before the player's data is touched. A refusal still ends with the
  // callback.
  if (!IsCanShiliRank() || GetAndroidID().empty()) {
    if (callback) callback();
    return;
  }
  ShiLi& shiLi = Module<ShiLi>(DataEnum::ShiLi);
  const int64_t value = shiLi.GetMyShiLiValue();
  const int id = shiLi.GetMyDiQuId();
  // No province chosen yet: nothing to add to; the caller still hears the end.
  if (id < 1) {
    if (callback) callback();
    return;
  }
  // The back end knows provinces by name, not by id. The name comes from the same region table
  // that OnShiLiRankReply uses to turn a leading province back into an id.
  SetShiliRankByOstrel(HelperMgr::Get<DiQuHelper>().GetNameById(id), value, callback);
}

void Chuanshanjia::SetShiliRankByOstrel(const std::string& provinceName, int64_t shili, const Action& callback) {
  // Built once, so the logged text is exactly what is posted.
  const std::string body = SetProvinceBody(provinceName, shili);
  engine::Log::Debug("SetShiLiRank:" + body);
  PostUpload(kSetProvincePath, body, callback);
}

// ---- local board

int64_t Chuanshanjia::RankListDayFactor(const DateTime& now) {
  const DateTime origin(2025, 10, 10);
  // Whole days of the span, truncated towards zero, on either side of the date.
  const int64_t days = (origin.Ticks() - now.Ticks()) / DateTime::kTicksPerDay;
  // The factor grows with the distance from the date on both sides and is at least 1. At noon on
  // 13 October 2025 the span is -3.5 days, cut to -3, giving 3; on 8 October at midnight it is 2;
  // on the day itself 0 becomes 1.
  return std::max<int64_t>(1, days < 0 ? -days : days);
}

std::optional<std::vector<RankListConfigItem>> Chuanshanjia::GetAllRankList() {
  // The board is built once and then reused, so its day factor stays that of the first build even
  // when the date changes. Callers get a copy and can't alter the stored list. An empty table
  // leaves nothing to reuse and is read again on each call.
  if (!_ranklist.empty()) return _ranklist;
  const int64_t factor = RankListDayFactor(DateTime::Now());
  const RankListHelper& table = HelperMgr::Get<RankListHelper>();
  for (int i = 0; i < table.GeLen(); ++i) {
    const RankListConfigItem row = table.GeItem(i);
    // Only the name and score are filled in; the other fields keep their defaults and don't carry
    // the table row's values.
    RankListConfigItem item;
    item.name = HelperMgr::GetAutoLang(row.name);
    // In 64 bits: a board shown for decades must not wrap to a negative score.
    const int64_t score = static_cast<int64_t>(row.score) + factor * static_cast<int64_t>(row.add_ex);
    // Clamped before narrowing to 32 bits, so a huge score stops at the limit. In the usual case a
    // row with score 1000 and add_ex 50 shows 1150 at factor 3.
    item.score = static_cast<int>(std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    _ranklist.push_back(std::move(item));
  }
  // Highest score first. The stable sort keeps rows with equal scores in table order, so ties
  // don't depend on the sort's inner workings.
  std::stable_sort(_ranklist.begin(), _ranklist.end(),
                   [](const RankListConfigItem& a, const RankListConfigItem& b) { return a.score > b.score; });
  return _ranklist;
}

// Built anew on each call from the current pass level and never added to the stored board, so the
// caller has to place it among the rows.
RankListConfigItem Chuanshanjia::GetMyRank() {
  RankListConfigItem mine;
  mine.id = 999;
  mine.name = "我自己";
  mine.score = Module<Level>(DataEnum::Level).GetAllPassLevel();
  return mine;
}

}  // namespace corvane
