#include "StandInBackEnd.h"

#include <httplib.h>
#include <sys/socket.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Sha256.h"

namespace backend {
namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

// The value of one hex digit in either case, or -1 for other characters, which Decode uses as its
// test for a valid escape.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes percent encoding in one pass, so decoded text is not decoded again. "%41" gives 4 * 16 +
// 1 = 65, the letter A. A '%' without two hex digits after it, as in "5%" or "%zz", is kept as it
// stands.
std::string Decode(const std::string& s, bool plusIsSpace) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
      out += static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2]));
      // With the loop's own step this passes all three characters of the escape.
      i += 2;
    } else if (s[i] == '+' && plusIsSpace) {
      out += ' ';
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits at '&' and '=' before decoding, so an encoded "%26" or "%3D" stays inside its value.
// "a=1&b" gives (a, 1) and (b, empty). Order and duplicates are kept, which lets ReadMembers
// refuse a name given twice.
std::vector<std::pair<std::string, std::string>> Pairs(const std::string& text, bool plusIsSpace) {
  std::vector<std::pair<std::string, std::string>> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t amp = text.find('&', at);
    std::string part = text.substr(at, amp == std::string::npos ? std::string::npos : amp - at);
    // Only the first '=' separates, so "a=b=c" has the value "b=c".
    size_t eq = part.find('=');
    if (eq == std::string::npos) out.emplace_back(Decode(part, plusIsSpace), "");
    else out.emplace_back(Decode(part.substr(0, eq), plusIsSpace), Decode(part.substr(eq + 1), plusIsSpace));
    if (amp == std::string::npos) break;
    at = amp + 1;
  }
  return out;
}

// Names whose values never leave the process.
const std::set<std::string> kIdentityNames{"realName", "cardNo", "name", "id_card"};

// Hides matching members at any depth, in place. A match loses its whole value, even an object or
// array, so there is no need to descend into it. Callers that still need the data must pass a
// copy.
void RedactJson(json& j) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (kIdentityNames.count(it.key())) it.value() = "<hidden>";
      else RedactJson(it.value());
    }
  } else if (j.is_array()) {
    for (auto& e : j) RedactJson(e);
  }
}

// The kinds of request the back ends take.
enum class Body { None, Query, Form, Json };

// One accepted request. The path and method are compared exactly, and a member outside the list is
// refused just as a missing one is. A new entry also needs its branch in Impl::Answer, which picks
// the answer by path.
struct Route {
  const char* method;
  const char* path;
  Body kind;
  std::vector<const char*> members;  // query pairs, form fields or JSON members, all required
};

// Built once on first use and then only read, so request threads can share it without a lock.
const std::vector<Route>& Routes() {
  static const std::vector<Route> routes{
      // The publisher's game API.
      {"GET", "/api/v1/dygame/configV3", Body::Query, {"appkey", "version"}},
      {"POST", "/api/v1/dygame/event", Body::Form,
       {"appkey", "uuid", "app_channel", "app_init_channel", "app_version", "os_type", "event_time", "install_time",
        "openid", "android_id", "oaid", "scene_id", "event_id", "event_param", "duration"}},
      {"GET", "/api/v1/ad/csj", Body::Query, {"appkey", "uuid"}},
      {"GET", "/api/v1/ad/gameVersion", Body::Query, {"appkey", "version"}},
      {"POST", "/api/v1/VerifyIdcard", Body::Form, {"realName", "cardNo"}},
      // The mini-game back end.
      {"GET", "/wechat/wechatnewlogin", Body::Query,
       {"appId", "login_type", "game_version", "system", "platform", "code", "openid", "oaid", "scene"}},
      {"POST", "/wechat/newgettime", Body::Json, {"app_id", "user_id"}},
      {"POST", "/wechat/getrealname", Body::Json, {"app_id"}},
      {"POST", "/wechat/show-ecpm", Body::Json, {"app_id", "user_id", "type", "ecpm"}},
      {"POST", "/wechat/get-ranking-list", Body::Json, {"app_id", "user_id", "rank_key", "num_start", "num_end"}},
      {"POST", "/wechat/set-ranking-list", Body::Json, {"app_id", "user_id", "rank_key", "score", "infos"}},
      {"POST", "/wechat/get-province-score", Body::Json, {"app_id"}},
      {"POST", "/wechat/set-province-score", Body::Json, {"app_id", "user_id", "province", "score"}},
      {"POST", "/wechat/id-card-verification", Body::Json, {"name", "id_card"}},
      {"POST", "/wechat/updateuserrealname", Body::Json, {"app_id", "user_id"}},
  };
  return routes;
}

// The members of a request by name, or why the request is not of its route's form.
struct Members {
  std::map<std::string, std::string> text;
  json body;  // the JSON body (Body::Json)
};

// Brings query, form and JSON requests to one list of pairs, then requires exactly the route's
// members, each once. On a mismatch it returns nothing and puts the reason in `why`, which must
// not be null; the caller sends that text back with status 400.
std::optional<Members> ReadMembers(const Route& route, const RecordedRequest& r, std::string* why) {
  Members m;
  std::vector<std::pair<std::string, std::string>> pairs;
  const std::string type = r.Header("Content-Type");
  switch (route.kind) {
    case Body::None:
      return m;
    case Body::Query:
      pairs = r.QueryPairs();
      break;
    case Body::Form:
      // The whole header value must match, so a type with a suffix such as "; charset=utf-8" is
      // refused here and in the JSON case.
      if (type != "application/x-www-form-urlencoded") {
        *why = "content type must be application/x-www-form-urlencoded, not \"" + type + "\"";
        return std::nullopt;
      }
      pairs = r.FormPairs();
      break;
    case Body::Json: {
      if (type != "application/json") {
        *why = "content type must be application/json, not \"" + type + "\"";
        return std::nullopt;
      }
      auto j = engine::ParseJson(r.body);
      if (!j || !j->is_object()) {
        *why = "the body must be a JSON object";
        return std::nullopt;
      }
      m.body = *j;
      for (auto it = j->begin(); it != j->end(); ++it) {
        // Strings go in without their quotes and other values as their JSON text, so 5 and "5"
        // both become the text 5.
        pairs.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
      }
      break;
    }
  }
  std::set<std::string> expected(route.members.begin(), route.members.end());
  for (auto& [k, v] : pairs) {
    if (!expected.count(k)) {
      *why = "unexpected member \"" + k + "\"";
      return std::nullopt;
    }
    // Only a query or form can get here with a repeat, since the names in a parsed JSON object are
    // unique.
    if (m.text.count(k)) {
      *why = "member \"" + k + "\" given twice";
      return std::nullopt;
    }
    m.text[k] = v;
  }
  for (const char* k : route.members)
    if (!m.text.count(k)) {
      *why = std::string("missing member \"") + k + "\"";
      return std::nullopt;
    }
  return m;
}

// Removes spaces and tabs at both ends; text of nothing else becomes empty.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t a = s.find_first_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a);
}

// Accepts a decimal number only if the whole text is used: "12" passes, "12a" and "1.5" do not.
// stoll throws on text without digits and on overflow, and both count as failure. `out` may have
// been changed even when the result is false, so read it only after success.
bool ParseInt(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  size_t used = 0;
  try {
    out = std::stoll(s, &used);
  } catch (...) {
    return false;
  }
  return used == s.size();
}

}  // namespace

// The first header of that name, ignoring case as HTTP header names require. A missing header and
// an empty one both give an empty string.
std::string RecordedRequest::Header(const std::string& name) const {
  auto lower = [](std::string t) {
    // tolower is undefined for negative values, which a plain char above 127 can be; hence the
    // cast to unsigned char.
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  for (auto& [k, v] : headers)
    if (lower(k) == lower(name)) return v;
  return "";
}

// A plus sign stays a plus in the query but means a space in a form body, so "a+b" reads
// differently in the two.
std::vector<std::pair<std::string, std::string>> RecordedRequest::QueryPairs() const { return Pairs(query, false); }
std::vector<std::pair<std::string, std::string>> RecordedRequest::FormPairs() const { return Pairs(body, true); }

// One line of text for a request, with identity values masked. The request itself is left alone:
// JSON is masked in the parsed copy and form values as they are written out.
std::string Describe(const RecordedRequest& r) {
  std::string line = r.method + " " + r.path + (r.query.empty() ? "" : "?" + r.query);
  std::string body;
  const std::string type = r.Header("Content-Type");
  if (type == "application/json") {
    // A body that does not parse is shown by its size alone, since there are no member names by
    // which to mask it.
    auto j = engine::ParseJson(r.body);
    if (j) {
      RedactJson(*j);
      body = j->dump();
    } else {
      body = "<" + std::to_string(r.body.size()) + " bytes, not JSON>";
    }
  } else if (!r.body.empty()) {
    // Any other body is read as a form whatever its content type says, and is printed decoded.
    for (auto& [k, v] : r.FormPairs()) {
      if (!body.empty()) body += '&';
      body += k + "=" + (kIdentityNames.count(k) ? std::string("<hidden>") : v);
    }
  }
  // The query of the game's paths carries no identity, but a stray one is hidden as well.
  for (const std::string& id : kIdentityNames)
    if (line.find(id + "=") != std::string::npos) {
      line = r.method + " " + r.path + "?<query hidden>";
      break;
    }
  return body.empty() ? line : line + " " + body;
}

// Builds a configuration from JSON text, or returns nothing and a reason in `error`, which may be
// null. Members read with value() fall back to a default when absent; those read with at() are
// required where their section is present. Either throws on a wrong type, and the catch turns that
// into the same kind of failure.
std::optional<Config> Config::FromJson(const std::string& text, std::string* error) {
  auto j = engine::ParseJson(text, error);
  if (!j) return std::nullopt;
  Config c;
  auto fail = [error](const std::string& why) -> std::optional<Config> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Must come before the lookups below, which work on objects only.
  if (!j->is_object()) return fail("the configuration must be a JSON object");
  try {
    if (j->contains("clock")) {
      const json& k = (*j)["clock"];
      std::string mode = k.value("mode", "real");
      if (mode == "real") c.clockMode = Real;
      else if (mode == "fixed") c.clockMode = Fixed, c.clockValue = k.at("time").get<int64_t>();
      else if (mode == "offset") c.clockMode = Offset, c.clockValue = k.at("offset").get<int64_t>();
      else return fail("clock.mode must be real, fixed or offset");
    }
    c.realNameRequired = j->value("realNameRequired", false);
    for (const json& id : j->value("identities", json::array()))
      c.identities.emplace_back(id.at("name").get<std::string>(), id.at("idCard").get<std::string>());
    // The value is held in a named variable because items() only refers to its object; looping
    // over items() of a temporary would leave that reference dangling. The provinces and faults
    // below do the same.
    const json rankings = j->value("rankings", json::object());
    for (auto& [key, rows] : rankings.items())
      for (const json& r : rows)
        c.rankings[key].push_back(
            {r.value("userId", ""), r.value("name", ""), r.value("avatar", ""), r.at("score").get<int64_t>()});
    const json provinces = j->value("provinces", json::object());
    for (auto& [province, score] : provinces.items()) c.provinces[province] = score.get<int64_t>();
    if (j->contains("update")) {
      const json& u = (*j)["update"];
      c.updateVersion = u.at("version").get<std::string>();
      c.updateFile = u.value("file", "");
      c.updateBytesPerSecond = u.value("bytesPerSecond", int64_t{0});
      if (c.updateBytesPerSecond < 0) return fail("update.bytesPerSecond must not be negative");
    }
    const json faults = j->value("faults", json::object());
    for (auto& [path, f] : faults.items()) {
      Fault fault;
      std::string kind = f.at("kind").get<std::string>();
      if (kind == "refuse") fault.kind = Fault::Refuse;
      else if (kind == "status") fault.kind = Fault::Status;
      else if (kind == "body") fault.kind = Fault::Body;
      else if (kind == "delay") fault.kind = Fault::Delay;
      else if (kind == "slow") fault.kind = Fault::Slow;
      else return fail("faults." + path + ".kind must be refuse, status, body, delay or slow");
      // Status, body and ms are read for every kind of fault, though each kind uses only some of
      // them; a status fault without a number answers 500.
      fault.status = f.value("status", 500);
      fault.body = f.value("body", "");
      fault.ms = f.value("ms", 0);
      c.faults[path] = fault;
    }
  } catch (const std::exception& e) {
    return fail(std::string("the configuration is not of its form: ") + e.what());
  }
  return c;
}

struct StandInBackEnd::Impl {
  Config config;
  std::filesystem::path stateFile;
  httplib::Server server;
  std::thread thread;
  // Guards the members that change while the server runs. It is not recursive: Sleep and Stopping
  // take it themselves, while Board, SaveState and Answer expect a request's caller to hold it.
  mutable std::mutex mutex;
  std::condition_variable cv;
  // Set under the mutex by Stop and not cleared again. It ends waits and cuts off answers still
  // being streamed.
  bool stopping = false;
  std::vector<RecordedRequest> requests;
  std::function<void(const RecordedRequest&)> onRequest;
  // Ranking rows by app id and ranking key, and each player's province and score by app id.
  // A board an app has not touched yet starts from the seed rows of its key.
  std::map<std::pair<std::string, std::string>, std::vector<RankRow>> rankings;
  std::map<std::string, std::map<std::string, std::pair<std::string, int64_t>>> provinceScores;
  int port = 0;

  // Seconds since the Unix epoch, shifted or replaced as configured. With an offset of -3600 the
  // answer is one hour behind. It takes no lock, because Answer calls it with the mutex held.
  int64_t Now() const {
    using namespace std::chrono;
    int64_t real = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    if (config.clockMode == Config::Fixed) return config.clockValue;
    if (config.clockMode == Config::Offset) return real + config.clockValue;
    return real;
  }

  // Waits up to `ms`, or less when the server stops.
  void Sleep(int ms) {
    // The wait releases the mutex, so other requests go on meanwhile. Never call this with the
    // mutex held: the same thread would lock it twice.
    std::unique_lock lock(mutex);
    cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
  }

  // Finds a board or creates it as a copy of its seed, so uploads leave the configuration
  // unchanged. The reference stays valid when other boards are added, as std::map does not move
  // its elements. Even a plain read creates the board, and the next SaveState then writes the seed
  // rows out; from there on the saved rows win over the seed.
  std::vector<RankRow>& Board(const std::string& app, const std::string& key) {
    auto it = rankings.find({app, key});
    if (it != rankings.end()) return it->second;
    auto seed = config.rankings.find(key);
    return rankings[{app, key}] = seed == config.rankings.end() ? std::vector<RankRow>{} : seed->second;
  }

  static RankRow ReadRow(const json& r) {
    return {r.value("userId", ""), r.value("name", ""), r.value("avatar", ""), r.value("score", int64_t{0})};
  }

  // The state file: {"rankings": {APP: {KEY: [rows]}}, "provinces": {APP: {USER: {...}}}}.
  void LoadState() {
    if (stateFile.empty() || !std::filesystem::exists(stateFile)) return;
    engine::ReadResult text = engine::ReadFile(stateFile, engine::FileKind::Settings);
    if (!text) return;
    auto j = engine::ParseJson(*text);
    if (!j || !j->is_object()) return;
    try {
      const json saved = j->value("rankings", json::object());
      const json players = j->value("provinces", json::object());
      for (auto& [app, boards] : saved.items())
        for (auto& [key, rows] : boards.items()) {
          // Creating the entry here, even for an empty list, keeps Board from putting the seed
          // rows in its place.
          std::vector<RankRow>& board = rankings[{app, key}];
          board.clear();
          for (const json& r : rows) board.push_back(ReadRow(r));
        }
      for (auto& [app, users] : players.items())
        for (auto& [user, p] : users.items())
          provinceScores[app][user] = {p.value("province", ""), p.value("score", int64_t{0})};
    } catch (const std::exception&) {
    }
  }

  // Writes the whole state anew after each upload, in the form LoadState reads. Without a state
  // file the scores last only as long as the object.
  void SaveState() {
    if (stateFile.empty()) return;
    ojson j;
    j["rankings"] = ojson::object();
    for (auto& [board, rows] : rankings) {
      ojson list = ojson::array();
      for (auto& r : rows) list.push_back({{"userId", r.userId}, {"name", r.name}, {"avatar", r.avatar}, {"score", r.score}});
      j["rankings"][board.first][board.second] = list;
    }
    j["provinces"] = ojson::object();
    for (auto& [app, players] : provinceScores)
      for (auto& [user, p] : players) j["provinces"][app][user] = {{"province", p.first}, {"score", p.second}};
    engine::WriteFileAtomic(stateFile, j.dump(1));
  }

  // Highest score first. It sorts a copy, so the stored board keeps its order of arrival, and the
  // stable sort lets that order decide between equal scores.
  std::vector<RankRow> Sorted(const std::string& app, const std::string& key) {
    std::vector<RankRow> rows = Board(app, key);
    std::stable_sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) { return a.score > b.score; });
    return rows;
  }

  static ojson Item(int rank, const RankRow& r) {
    return {{"rank", rank}, {"score", r.score}, {"info", {{"name", r.name}, {"avatar", r.avatar}, {"userId", r.userId}}}};
  }

  // The answer of a route that the request fits.
  std::string Answer(const Route& route, const Members& m, httplib::Response& res) {
    const std::string path = route.path;
    // at() finds each name because ReadMembers has made sure that all members of the route are
    // there. A branch may only ask for names listed in its route.
    auto text = [&](const char* k) { return m.text.at(k); };
    if (path == "/api/v1/dygame/configV3") return ojson{{"code", 200}, {"data", {{"time", Now()}, {"platform", "android"}}}}.dump();
    if (path == "/api/v1/dygame/event") return ojson{{"code", 200}, {"msg", "ok"}}.dump();
    if (path == "/api/v1/ad/csj") return ojson{{"code", 200}, {"data", {{"is", config.realNameRequired ? "1" : "0"}}}}.dump();
    if (path == "/api/v1/ad/gameVersion") {
      // Any difference counts, not just a higher number: with "2.0" configured, a game at "2.1" is
      // offered "2.0" as well. An empty configured version turns the offer off.
      bool offer = !config.updateVersion.empty() && config.updateVersion != text("version");
      // The package's digest, so that the game installs only what was offered.
      std::string digest;
      // The file is hashed afresh for each offer, so the digest follows a package replaced while
      // the server runs. If hashing fails, the digest is empty.
      if (offer) digest = engine::Sha256::OfFile(config.updateFile).value_or("");
      return ojson{{"code", 200},
                   {"data",
                    {{"is_update", offer},
                     {"version", offer ? config.updateVersion : text("version")},
                     {"downloandURL", offer ? "http://127.0.0.1:" + std::to_string(port) + "/download/app_update.apk" : ""},
                     {"sha256", digest}}}}
          .dump();
    }
    if (path == "/api/v1/VerifyIdcard" || path == "/wechat/id-card-verification") {
      bool form = path == "/api/v1/VerifyIdcard";
      std::string name = Trim(text(form ? "realName" : "name")), card = Trim(text(form ? "cardNo" : "id_card"));
      // Name and card must match the same configured identity, exactly and with the same case. The
      // two routes differ only in how they report it: error_code 0 or 1 for the form, status 1 or
      // 2 for JSON.
      bool ok = std::find(config.identities.begin(), config.identities.end(), std::make_pair(name, card)) != config.identities.end();
      if (form) return ojson{{"code", 200}, {"data", {{"error_code", ok ? 0 : 1}, {"result", {{"isok", ok}}}}}}.dump();
      return ojson{{"code", 0}, {"data", {{"status", ok ? 1 : 2}}}}.dump();
    }
    if (path == "/wechat/wechatnewlogin") {
      // A stable user id of the device, not the device's id itself.
      std::string user = "u" + std::to_string(std::hash<std::string>{}(text("openid") + "|" + text("appId")) % 1000000000);
      return ojson{{"code", 501},
                   {"data",
                    {{"open_id", text("openid")}, {"unionid", ""}, {"user_id", user}, {"last_platform", "android"},
                     {"isRegisterUser", 0}, {"isReactiveuser", 0}}}}
          .dump();
    }
    if (path == "/wechat/newgettime") return ojson{{"code", 0}, {"data", {{"time", Now()}}}}.dump();
    // The sense is opposite to the "is" value of the ad/csj route: when a real name is required,
    // this reports 0 and that one reports "1".
    if (path == "/wechat/getrealname") return ojson{{"code", 0}, {"data", {{"is_realname", config.realNameRequired ? 0 : 1}}}}.dump();
    if (path == "/wechat/show-ecpm" || path == "/wechat/updateuserrealname") return ojson{{"code", 0}}.dump();
    if (path == "/wechat/get-ranking-list") {
      int64_t from = 0, to = 0;
      // Positions count from 1 and include both ends, so 1 to 10 asks for ten rows. A range past
      // the end of the board is no error and yields fewer rows, or none.
      if (!ParseInt(text("num_start"), from) || !ParseInt(text("num_end"), to) || from < 1 || to < from) {
        res.status = 400;
        return ojson{{"code", 400}, {"msg", "num_start and num_end must be positions, first to last"}}.dump();
      }
      std::vector<RankRow> rows = Sorted(text("app_id"), text("rank_key"));
      ojson list = ojson::array();
      // A player without a row is reported with rank 0 and score 0, which no real position uses.
      ojson me = Item(0, {text("user_id"), "", "", 0});
      for (size_t i = 0; i < rows.size(); ++i) {
        int rank = static_cast<int>(i + 1);
        if (rank >= from && rank <= to) list.push_back(Item(rank, rows[i]));
        // The player's own row is looked for on the whole board, so "me" is right even outside the
        // asked range. Rows without a user id never match.
        if (rows[i].userId == text("user_id") && !rows[i].userId.empty()) me = Item(rank, rows[i]);
      }
      return ojson{{"code", 0}, {"data", {{"list", list}, {"me", me}}}}.dump();
    }
    if (path == "/wechat/set-ranking-list") {
      // These lookups are on a constant object, where [] requires the name to exist; ReadMembers
      // has checked that both do.
      const json& score = m.body["score"];
      const json& infos = m.body["infos"];
      if (!score.is_number_integer() || !infos.is_object()) {
        res.status = 400;
        return ojson{{"code", 400}, {"msg", "score must be a whole number and infos an object"}}.dump();
      }
      RankRow row{text("user_id"), infos.value("name", ""), infos.value("avatar", ""), score.get<int64_t>()};
      // The reference leads to the stored board, so the changes below are kept. There is one row
      // per uploading player: a known user id is updated in place and a new one is appended.
      auto& rows = Board(text("app_id"), text("rank_key"));
      auto it = std::find_if(rows.begin(), rows.end(), [&](const RankRow& r) { return r.userId == row.userId; });
      if (it == rows.end()) {
        rows.push_back(row);
      } else {
        // The latest score counts; a name or avatar the upload leaves empty stays as it was.
        it->score = row.score;
        if (!row.name.empty()) it->name = row.name;
        if (!row.avatar.empty()) it->avatar = row.avatar;
      }
      SaveState();
      return ojson{{"code", 0}}.dump();
    }
    if (path == "/wechat/get-province-score") {
      // Starts from a copy of the configured totals and adds the players' scores, so repeated
      // reads do not pile up. A province configured at 100 with one player at 5 shows 105; a
      // province named only by players is added to the list.
      std::map<std::string, int64_t> totals = config.provinces;
      for (auto& [user, p] : provinceScores[text("app_id")]) totals[p.first] += p.second;
      std::vector<std::pair<std::string, int64_t>> list(totals.begin(), totals.end());
      // The list comes out of the map in order of name, and the stable sort keeps that order for
      // equal scores.
      std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.second > b.second; });
      ojson data = ojson::array();
      for (auto& [province, score] : list) data.push_back({{"score", score}, {"province", province}});
      return ojson{{"code", 0}, {"data", data}}.dump();
    }
    if (path == "/wechat/set-province-score") {
      const json& score = m.body["score"];
      if (!score.is_number_integer()) {
        res.status = 400;
        return ojson{{"code", 400}, {"msg", "score must be a whole number"}}.dump();
      }
      // Each player's latest value counts once, for the province last named.
      provinceScores[text("app_id")][text("user_id")] = {text("province"), score.get<int64_t>()};
      SaveState();
      return ojson{{"code", 0}}.dump();
    }
    // Reached only by a route that is in the table but has no branch above.
    res.status = 404;
    return "";
  }

  // Serves one request, from recording to answer. The lock is taken in short blocks and released
  // for the observer and for waits; holding it there would stall all other requests.
  void Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    // Taken from the raw target so that the record keeps the query as sent, with its encoding,
    // order and duplicates.
    size_t q = req.target.find('?');
    r.query = q == std::string::npos ? "" : req.target.substr(q + 1);
    for (auto& [k, v] : req.headers)
      if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT") r.headers.emplace_back(k, v);
    r.body = req.body;
    std::optional<Fault> fault;
    std::function<void(const RecordedRequest&)> tell;
    {
      std::lock_guard lock(mutex);
      requests.push_back(r);
      // The observer and the fault are copied under the lock and used after it. The observer may
      // therefore call Requests or SetFault without a deadlock, but a fault it sets applies from
      // the next request on.
      tell = onRequest;
      if (auto it = config.faults.find(r.path); it != config.faults.end()) fault = it->second;
    }
    if (tell) tell(r);

    if (fault) {
      switch (fault->kind) {
        case Fault::Refuse:
          Drop(req);
          return;
        case Fault::Status:
          res.status = fault->status;
          res.set_content(fault->body, "application/json");
          return;
        case Fault::Body:
          res.set_content(fault->body, "application/json");
          return;
        case Fault::Delay:
          // After the wait the request goes on to its normal answer, unlike the kinds above, which
          // replace it.
          Sleep(fault->ms);
          break;
        case Fault::Slow:
          break;
      }
    }

    // The package is not in the route table, so it must be caught before Route would answer 404.
    if (r.method == "GET" && r.path == kPackagePath) {
      ServePackage(res, fault && fault->kind == Fault::Slow ? std::max(1, fault->ms) : 0);
      return;
    }

    std::string body;
    std::string type = "application/json";
    {
      std::lock_guard lock(mutex);
      body = Route(req, r, res, type);
    }
    if (fault && fault->kind == Fault::Slow) {
      // The provider runs after this function has returned, so it shares ownership of the body
      // instead of referring to the local variable.
      auto shared = std::make_shared<std::string>(body);
      int gap = std::max(1, fault->ms);
      // Sends one byte per call, each after a pause: a body of 40 bytes with a gap of 100 ms takes
      // about 4 seconds. A status set by Route still applies.
      res.set_content_provider(shared->size(), type, [this, shared, gap](size_t offset, size_t, httplib::DataSink& sink) {
        Sleep(gap);
        // Returning false breaks off the transfer, so a slow answer does not hold up Stop.
        if (Stopping()) return false;
        sink.write(shared->data() + offset, 1);
        return true;
      });
      return;
    }
    res.set_content(body, type.c_str());
  }

  bool Stopping() {
    std::lock_guard lock(mutex);
    return stopping;
  }

  static constexpr const char* kPackagePath = "/download/app_update.apk";

  // The package, read from its file as it goes out (it may be larger than memory should
  // hold), at the configured rate, or a byte every `slowMs` milliseconds.
  void ServePackage(httplib::Response& res, int slowMs) {
    std::filesystem::path file;
    int64_t rate = 0;
    {
      std::lock_guard lock(mutex);
      file = config.updateFile;
      rate = config.updateBytesPerSecond;
      // Without a configured version no update is offered, and the package is then answered with
      // 404 too.
      if (config.updateVersion.empty()) file.clear();
    }
    std::error_code ec;
    // The error code version does not throw; a missing file shows in `ec` and leads to the 404
    // below.
    const uintmax_t size = file.empty() ? 0 : std::filesystem::file_size(file, ec);
    auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (file.empty() || ec || !std::filesystem::is_regular_file(file) || !*in) {
      res.status = 404;
      res.set_content(ojson{{"code", 404}, {"msg", "no package"}}.dump(), "application/json");
      return;
    }
    const auto start = std::chrono::steady_clock::now();
    res.set_content_provider(static_cast<size_t>(size), "application/vnd.android.package-archive",
                             [this, in, rate, slowMs, start](size_t offset, size_t length, httplib::DataSink& sink) {
                               // httplib asks again with a higher offset until the full size is
                               // sent, so a call may send less than `length`. Pieces of at most 64
                               // KiB keep memory use small.
                               size_t piece = std::min<size_t>(length, 64 * 1024);
                               if (slowMs > 0) {
                                 Sleep(slowMs);
                                 piece = 1;
                               } else if (rate > 0) {
                                 // Sent no faster than the rate from the start of the answer.
                                 piece = std::min<size_t>(piece, std::max<int64_t>(1, rate / 20));
                                 // The time at which this offset should be reached, counted from
                                 // the start so that delays do not add up. At 1000000 bytes per
                                 // second, offset 500000 is due at 0.5 s; if 0.3 s have passed,
                                 // the wait is about 200 ms.
                                 const double due = static_cast<double>(offset) / static_cast<double>(rate);
                                 const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                                 if (due > now) Sleep(static_cast<int>((due - now) * 1000) + 1);
                               }
                               if (Stopping()) return false;
                               std::string buffer(piece, '\0');
                               in->seekg(static_cast<std::streamoff>(offset));
                               in->read(buffer.data(), static_cast<std::streamsize>(piece));
                               if (in->gcount() <= 0) return false;
                               return sink.write(buffer.data(), static_cast<size_t>(in->gcount()));
                             });
  }

  // Finds the route, checks the request and returns the answer's text, with the status set on
  // `res` for errors. Paths are unique in the table, so the first match decides: a wrong method
  // gives 405, wrong members 400, and an unknown path 404.
  std::string Route(const httplib::Request& req, const RecordedRequest& r, httplib::Response& res, std::string& type) {
    (void)req;
    (void)type;
    for (const auto& route : Routes()) {
      if (r.path != route.path) continue;
      if (r.method != route.method) {
        res.status = 405;
        return ojson{{"code", 405}, {"msg", std::string("use ") + route.method}}.dump();
      }
      std::string why;
      std::optional<Members> m = ReadMembers(route, r, &why);
      if (!m) {
        res.status = 400;
        return ojson{{"code", 400}, {"msg", why}}.dump();
      }
      return Answer(route, *m, res);
    }
    res.status = 404;
    return ojson{{"code", 404}, {"msg", "no such path"}}.dump();
  }

  // Ends the request's connection without an answer: the client sees the connection fail.
  void Drop(const httplib::Request& req) {
    // The server keeps the socket to itself; find it by the two ends of the connection.
    for (int fd = 0; fd < 4096; ++fd) {
      sockaddr_in local{}, peer{};
      socklen_t ll = sizeof local, pl = sizeof peer;
      if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0 || local.sin_family != AF_INET) continue;
      if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0) continue;
      // The local port must be the server's and the peer port the client's. If the client lives in
      // this same process, its own socket has the two the other way round and is passed over.
      if (ntohs(local.sin_port) == port && ntohs(peer.sin_port) == req.remote_port) {
        ::shutdown(fd, SHUT_RDWR);
        return;
      }
    }
  }
};

StandInBackEnd::StandInBackEnd(Config config, std::filesystem::path stateFile) : impl_(std::make_unique<Impl>()) {
  impl_->config = std::move(config);
  impl_->stateFile = std::move(stateFile);
  impl_->LoadState();
  auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->Handle(req, res); };
  // The patterns match every path, so unknown ones also reach Handle and are recorded before they
  // get their 404.
  impl_->server.Get(".*", handler);
  impl_->server.Post(".*", handler);
  impl_->server.Put(".*", handler);
  impl_->server.Delete(".*", handler);
  // One request per connection: a kept-alive connection would hold the stop for seconds.
  impl_->server.set_keep_alive_max_count(1);
}

// Stop joins the thread; destroying a std::thread that is still joinable would end the program.
StandInBackEnd::~StandInBackEnd() { Stop(); }

// Opens the port and returns once the server runs. Port 0 lets the system choose a free one, which
// is then kept in port_. On failure it returns false with the reason in `error`, which may be
// null.
bool StandInBackEnd::Start(int port, std::string* error) {
  // Files found in this folder are served by httplib ahead of the handlers, so such requests are
  // neither recorded nor subject to faults.
  if (!impl_->config.filesDir.empty() && !impl_->server.set_mount_point("/files", impl_->config.filesDir.string())) {
    if (error) *error = "cannot serve the folder " + impl_->config.filesDir.string();
    return false;
  }
  if (port == 0) {
    port_ = impl_->server.bind_to_any_port("127.0.0.1");
  } else {
    port_ = impl_->server.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (port_ <= 0) {
    if (error) *error = "cannot listen on 127.0.0.1:" + std::to_string(port);
    port_ = 0;
    return false;
  }
  // Set before the thread starts, so that request threads can read it without a lock for the
  // download address and in Drop.
  impl_->port = port_;
  // Binding has already succeeded at this point, so a port in use is reported to the caller and
  // not lost in the thread.
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // A stop before the server runs would be lost (and the thread never end): wait for it.
  for (int i = 0; i < 5000 && !impl_->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

// The order matters: the flag is set and the waits are woken first, since the join lasts until
// running requests have ended. The lock is released before that, because those requests need it to
// finish. A second call finds no thread to join, so the destructor may follow an explicit Stop.
void StandInBackEnd::Stop() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  impl_->cv.notify_all();
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

// Both bases get the same address, because one route table answers for both back ends. Call it
// after Start, when the port is known.
std::string StandInBackEnd::SettingsJson() const {
  ojson j;
  j["web"]["gameApiBase"] = BaseUrl();
  j["web"]["miniGameBase"] = BaseUrl();
  return j.dump(2) + "\n";
}

// Replaces any fault already set for the path, which is compared exactly and without a query.
// Requests already past the lookup in Handle are not affected.
void StandInBackEnd::SetFault(const std::string& path, Fault fault) {
  std::lock_guard lock(impl_->mutex);
  impl_->config.faults[path] = std::move(fault);
}

void StandInBackEnd::ClearFaults() {
  std::lock_guard lock(impl_->mutex);
  impl_->config.faults.clear();
}

// Returns a copy, so the caller can go through it while new requests come in.
std::vector<RecordedRequest> StandInBackEnd::Requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->requests;
}

void StandInBackEnd::ClearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->requests.clear();
}

// The function is called on the server's request threads, possibly on several at once. A call
// already under way may still use the former function after this returns, so what that one refers
// to must outlive it.
void StandInBackEnd::SetOnRequest(std::function<void(const RecordedRequest&)> fn) {
  std::lock_guard lock(impl_->mutex);
  impl_->onRequest = std::move(fn);
}

int64_t StandInBackEnd::Now() const { return impl_->Now(); }

}  // namespace backend
