// Web answers of every shape against every reader of the channel layer: a table of wrong
// shapes (not JSON, an empty object, arrays, null members, wrong types, huge and negative
// numbers, a 16 MiB body, nesting 100 000 deep, a missing or non-object "data") and seeded
// mutations of a valid answer, fed in process through the web seam (the bulk) and a few per
// path over loopback through the stand-in back end's body fault. No answer crashes the layer;
// a wrong shape ends in the reader's failure rule; a mutated answer ends in its success or its
// failure, never half of each; each answer writes at most one line of its reader, and no line
// holds more than the start of a body.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ReliabilityRun.h"
#include "channel/APKShimingTipsPanel.h"
#include "channel/IdentityWorld.h"

namespace {

using corvane::APKShimingTipsPanel;
using corvane::ChannelWeb;
using corvane::Chuanshanjia;

constexpr int64_t kServerTime = 1735660800;
// The longest line a reader may write: the quoted start of a body (1 KiB) and its words.
constexpr size_t kMaxLine = 1024 + 256;

enum class Outcome { Success, Failure, Neither };
const char* Name(Outcome o) { return o == Outcome::Success ? "success" : o == Outcome::Failure ? "failure" : "neither"; }

class WebAnswers;

// One reader: the request that reaches it, a valid answer, and what its success and its
// failure leave behind. `loggedOnly` readers have no failure rule: the answer is only logged.
struct Reader {
  const char* name;
  const char* family;
  const char* path;
  const char* token;  // what its log lines name
  std::string valid;
  std::function<void(WebAnswers&)> ask;
  std::function<Outcome(WebAnswers&)> outcome;
  bool loggedOnly = false;
  bool silentOnEmpty = false;  // "{}" is a failed request: some readers leave its line to the request layer
};

class WebAnswers : public IdentityWorld {
 public:
  bool called = false;
  engine::Ref<APKShimingTipsPanel> panel;
  using IdentityWorld::StoreIdentifiers;

  Chuanshanjia& L() { return layer(); }
  bool Verified() { return std::filesystem::exists(data.path() / "bassDataTest2VerifyIdcard"); }
  APKShimingTipsPanel& Panel() {
    if (!panel) panel = engine::Ref<APKShimingTipsPanel>(engine::GameObject::Create("APKShimingTipsPanel")->AddComponent<APKShimingTipsPanel>());
    return *panel;
  }

  // Back to the state before a request: no flag, no login, timers at rest, no call.
  void Prepare() {
    std::filesystem::remove(data.path() / "bassDataTest2VerifyIdcard");
    L().loginData.reset();
    L().delayHttpLoadBiTime = 0;
    L().delayHttpLogin = 0;
    L().bi_time = 1;
    L().timeAddStep = 0;
    called = false;
    if (panel) engine::GameObject::Destroy(panel->gameObject());
    panel = {};
    h->Step();
  }

  // One answer in process; the outcome and the reader's lines.
  Outcome Feed(const Reader& r, const std::string& body, std::vector<std::string>& lines, std::string& longLine) {
    Prepare();
    L().web().AnswerWith([&r, &body](ChannelWeb::BackEnd, const std::string& path) {
      return path == r.path ? body : std::string("{}");
    });
    engine::LogCapture cap;
    r.ask(*this);
    h->Step(1.0f / 60, 3);
    L().web().AnswerWith(nullptr);
    Collect(cap, r, lines, longLine);
    return r.outcome(*this);
  }

  // One answer over loopback, from the stand-in's body fault.
  Outcome FeedOverLoopback(const Reader& r, const std::string& body, std::vector<std::string>& lines,
                           std::string& longLine) {
    Prepare();
    server.SetFault(r.path, backend::Fault{backend::Fault::Body, 200, body, 0});
    engine::LogCapture cap;
    r.ask(*this);
    EXPECT_TRUE(Settle());
    h->Step(1.0f / 60, 2);
    EXPECT_TRUE(Settle());
    server.ClearFaults();
    Collect(cap, r, lines, longLine);
    return r.outcome(*this);
  }

  static void Collect(const engine::LogCapture& cap, const Reader& r, std::vector<std::string>& lines,
                      std::string& longLine) {
    lines.clear();
    longLine.clear();
    for (const auto& l : cap.Lines()) {
      if (l.text.find(r.token) != std::string::npos) lines.push_back(l.text);
      if (l.text.size() > kMaxLine && longLine.empty()) longLine = l.text.substr(0, 200);
    }
  }
};

Outcome TimeOutcome(WebAnswers& w) {
  if (w.called && w.L().delayHttpLoadBiTime == 0) return Outcome::Success;
  if (!w.called && w.L().delayHttpLoadBiTime > 0 && w.L().bi_time == 1) return Outcome::Failure;
  return Outcome::Neither;
}
Outcome FlagOutcome(WebAnswers& w) { return w.Verified() ? Outcome::Success : Outcome::Failure; }
Outcome PanelOutcome(WebAnswers& w) {
  if (w.Verified() && !w.panel) return Outcome::Success;
  if (!w.Verified() && w.panel) return Outcome::Failure;
  return Outcome::Neither;
}
Outcome Logged(WebAnswers&) { return Outcome::Success; }

std::vector<Reader> Readers() {
  const std::string time = R"({"code":200,"data":{"time":1735660800,"platform":"android"}})";
  const std::string time0 = R"({"code":0,"data":{"time":1735660800,"platform":"android"}})";
  auto action = [](WebAnswers& w) { return [&w] { w.called = true; }; };
  return {
      {"server time", "ostrel", "/api/v1/dygame/configV3", "GetBiTimeOstrel", time,
       [action](WebAnswers& w) { w.L().GetBiTimeOstrel(action(w)); }, TimeOutcome},
      {"server time without the daily check", "ostrel", "/api/v1/dygame/configV3", "GetBiTimeNoNextDay_Ostrel", time,
       [action](WebAnswers& w) { w.L().GetBiTimeNoNextDay_Ostrel(action(w)); }, TimeOutcome},
      {"mini-game server time", "dygame", "/wechat/newgettime", "GetBiTimeDYGame", time0,
       [action](WebAnswers& w) { w.L().GetBiTimeDYGamePostBlackList(action(w)); }, TimeOutcome},
      {"mini-game login", "dygame", "/wechat/wechatnewlogin", "WebRequestGetLoginDYGAME",
       R"({"code":501,"data":{"open_id":"o","unionid":"u","user_id":"player-1","last_platform":"a","isRegisterUser":1,"isReactiveuser":0}})",
       [](WebAnswers& w) {
         w.StoreIdentifiers();
         w.L().WebRequestGetLoginDYGAME();
       },
       [](WebAnswers& w) {
         if (w.L().loginData && w.L().delayHttpLogin == 0) return Outcome::Success;
         if (!w.L().loginData && w.L().delayHttpLogin > 0) return Outcome::Failure;
         return Outcome::Neither;
       }},
      {"real-name switch", "ostrel", "/api/v1/ad/csj", "CheckIsCanShiming", R"({"code":200,"data":{"is":0}})",
       [](WebAnswers& w) { w.L().CheckCanShimingByOstrel(); }, FlagOutcome, false, true},
      {"mini-game real-name switch", "dygame", "/wechat/getrealname", "CheckIsCanShiming",
       R"({"code":0,"data":{"is_realname":1}})", [](WebAnswers& w) { w.L().CheckCanShimingByDyGame(); }, FlagOutcome,
       false, true},
      {"real-name check", "ostrel", "/api/v1/VerifyIdcard", "VerifyIdcard jsonText",
       R"({"code":200,"data":{"error_code":0,"result":{"isok":true}}})",
       [](WebAnswers& w) { w.Panel().RenZhengOstrel("张三", "110101199003074514"); }, PanelOutcome, false, true},
      {"mini-game real-name check", "dygame", "/wechat/id-card-verification", "CheckIsCanShiming jsonText: status",
       R"({"code":0,"data":{"status":1}})",
       [](WebAnswers& w) { w.Panel().RenZhengDyGame("张三", "110101199003074514"); }, PanelOutcome, false, true},
      {"analytics event", "ostrel", "/api/v1/dygame/event", "OstrelPostEvent->:", R"({"code":200,"msg":"ok"})",
       [](WebAnswers& w) { w.L().OstrelPostEvent("_qz_app_open", "", "", nullptr); }, Logged, true},
      {"real-name upload", "dygame", "/wechat/updateuserrealname", "ShimingChenggong jsonText:", R"({"code":0})",
       [](WebAnswers& w) { w.Panel().ShimingChenggong(); }, Logged, true},
      {"eCPM report", "dygame", "/wechat/show-ecpm", "show-ecpm", R"({"code":0})",
       [](WebAnswers& w) { w.L().AdEcpmDYGame("10", "rewarded"); }, Logged, true},
  };
}

std::string Nested(size_t depth, bool objects) {
  std::string s;
  for (size_t i = 0; i < depth; ++i) s += objects ? "{\"data\":" : "[";
  s += "1";
  for (size_t i = 0; i < depth; ++i) s += objects ? "}" : "]";
  return s;
}

// Shapes that no reader may take.
// A body of exactly 16 MiB (the default cap of a web answer): padding between the members of
// an answer without what any reader needs, or (`asText`) one text member that long, which
// costs a reader seconds to parse in a sanitizer build: the long batch takes that one.
std::string Body16MiB(bool asText) {
  std::string big = asText ? R"({"code":200,"data":{"pad":")" : R"({"code":200,"data":{)";
  const std::string end = asText ? R"("}})" : "}}";
  big.append((16u << 20) - big.size() - end.size(), asText ? 'x' : ' ');
  return big + end;
}

std::vector<std::pair<std::string, std::string>> WrongShapes() {
  std::vector<std::pair<std::string, std::string>> shapes = {
      {"not JSON", "this is not JSON"},
      {"empty body", ""},
      {"empty object", "{}"},
      {"array", "[1,2,3]"},
      {"empty array", "[]"},
      {"null", "null"},
      {"number", "-42"},
      {"text", "\"ok\""},
      {"cut short", R"({"code":200,"data":{"ti)"},
      {"not UTF-8", "{\"code\":200,\"data\":{\"\xff\xfe\":1}}"},
      {"null members", R"({"code":null,"data":null})"},
      {"null data members",
       R"({"code":200,"data":{"time":null,"is":null,"is_realname":null,"status":null,"error_code":null,"result":null}})"},
      {"no data", R"({"code":200})"},
      {"data an array", R"({"code":200,"data":[{"time":1735660800}]})"},
      {"data a text", R"({"code":0,"data":"1735660800"})"},
      {"wrong member types",
       R"({"code":"200","data":{"time":"1735660800","is":[0],"is_realname":"1","status":"1","error_code":"0","result":{"isok":"true"}}})"},
      {"huge numbers", R"({"code":99999999999999999999999,"data":{"time":1e300,"is_realname":1e300,"status":1e300}})"},
      {"negative numbers", R"({"code":-9223372036854775808,"data":{"time":-1735660800,"status":-1,"error_code":-1}})"},
      {"16 MiB body", Body16MiB(false)},
      {"arrays 100 000 deep", Nested(100000, false)},
      {"objects 100 000 deep", Nested(100000, true)},
  };
  if (reliability::EnvCount("WUXIA_WEB_LONG_TEXT", 0)) shapes.emplace_back("16 MiB text member", Body16MiB(true));
  return shapes;
}

// Shapes that only one reader must refuse: right in form, wrong in value.
std::vector<std::pair<std::string, std::string>> WrongValues(const Reader& r) {
  const std::string p = r.path;
  if (p == "/api/v1/dygame/configV3")
    return {{"time 0", R"({"code":200,"data":{"time":0}})"},
            {"time beyond year 9999", R"({"code":200,"data":{"time":253402300800}})"},
            {"time a fraction", R"({"code":200,"data":{"time":1735660800.5}})"},
            {"another code", R"({"code":500,"data":{"time":1735660800}})"},
            {"the other family's code", R"({"code":0,"data":{"time":1735660800}})"}};
  if (p == "/wechat/newgettime")
    return {{"time negative", R"({"code":0,"data":{"time":-1}})"},
            {"time over 64 bits", R"({"code":0,"data":{"time":18446744073709551615}})"},
            {"the other family's code", R"({"code":200,"data":{"time":1735660800}})"}};
  if (p == "/wechat/wechatnewlogin")
    return {{"another code", R"({"code":500,"data":{"user_id":"p"}})"}, {"code a text", R"({"code":"501","data":{}})"}};
  if (p == "/api/v1/ad/csj") return {{"is a list", R"({"code":200,"data":{"is":[0]}})"}, {"no is", R"({"code":200,"data":{"isnt":0}})"}};
  if (p == "/wechat/getrealname")
    return {{"zero", R"({"code":0,"data":{"is_realname":0}})"}, {"a fraction", R"({"code":0,"data":{"is_realname":0.5}})"}};
  if (p == "/api/v1/VerifyIdcard")
    return {{"an error code", R"({"code":200,"data":{"error_code":7,"result":{"isok":true}}})"},
            {"not ok", R"({"code":200,"data":{"error_code":0,"result":{"isok":false}}})"},
            {"no result", R"({"code":200,"data":{"error_code":0}})"}};
  if (p == "/wechat/id-card-verification")
    return {{"status 2", R"({"code":0,"data":{"status":2}})"}, {"status a fraction", R"({"code":0,"data":{"status":1.0}})"}};
  return {};
}

// A seeded mutation of a valid answer: at the byte level or inside its JSON.
std::string Mutate(const std::string& valid, std::mt19937_64& rng) {
  std::string s = valid;
  auto at = [&](size_t n) { return n ? rng() % n : 0; };
  switch (rng() % 8) {
    case 0:
      return s.substr(0, at(s.size()));
    case 1:
      s[at(s.size())] ^= static_cast<char>(1u << (rng() % 8));
      return s;
    case 2:
      s.insert(at(s.size() + 1), 1, "{}[]\",:0-e.\\"[rng() % 12]);
      return s;
    case 3:
      s.erase(at(s.size()), 1);
      return s;
    default: {
      nlohmann::json j = nlohmann::json::parse(valid);
      // A member somewhere in the answer gets another value.
      std::vector<nlohmann::json*> nodes;
      std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& n) {
        if (!n.is_object()) return;
        for (auto& [k, v] : n.items()) {
          nodes.push_back(&v);
          walk(v);
        }
      };
      walk(j);
      if (nodes.empty()) return s + "x";
      nlohmann::json& target = *nodes[at(nodes.size())];
      const nlohmann::json values[] = {nullptr, "1", 1, 0, -1, 1.5, true, nlohmann::json::array(), nlohmann::json::object(),
                                       9223372036854775807LL, static_cast<uint64_t>(18446744073709551615ULL), -9223372036854775807LL - 1,
                                       1e300, "x"};
      if (rng() % 5 == 0) {
        // A member dropped.
        for (auto& [k, v] : j.items())
          if (&v == &target) {
            j.erase(k);
            return j.dump();
          }
      }
      target = values[at(std::size(values))];
      return j.dump();
    }
  }
}

TEST_F(WebAnswers, EveryReaderTakesEveryShapeInProcess) {
  const uint64_t seed = reliability::Seed();
  const uint64_t mutations = reliability::EnvCount("WUXIA_WEB_MUTATIONS", 150);
  std::mt19937_64 rng(seed);
  uint64_t tried = 0;
  std::string family;
  for (const Reader& r : Readers()) {
    SCOPED_TRACE(r.name);
    if (family != r.family) StartRun(family = r.family);
    std::vector<std::string> lines;
    std::string longLine;
    // The valid answer is a success: the table tells the two apart.
    ASSERT_EQ(Name(Feed(r, r.valid, lines, longLine)), std::string("success"));
    auto judge = [&](const std::string& what, const std::string& body, bool mustFail) {
      ++tried;
      Outcome o = Feed(r, body, lines, longLine);
      if (!r.loggedOnly) {
        if (mustFail) EXPECT_EQ(Name(o), std::string("failure")) << what;
        else EXPECT_NE(o, Outcome::Neither) << what << ": " << body.substr(0, 300);
      }
      const size_t want = r.silentOnEmpty && body == "{}" ? 0 : 1;
      if (std::string(r.path) == "/wechat/show-ecpm") EXPECT_TRUE(lines.empty()) << what;  // no callback at all
      else if (mustFail || r.loggedOnly) EXPECT_EQ(lines.size(), want) << what;
      else EXPECT_LE(lines.size(), 1u) << what;
      EXPECT_TRUE(longLine.empty()) << what << ": a line holds a whole body: " << longLine;
    };
    for (const auto& [what, body] : WrongShapes()) judge(what, body, true);
    for (const auto& [what, body] : WrongValues(r)) judge(what, body, true);
    for (uint64_t i = 0; i < mutations; ++i) {
      const std::string body = Mutate(r.valid, rng);
      judge("mutation " + std::to_string(i) + " (seed " + std::to_string(seed) + ")", body, false);
    }
  }
  reliability::Figures("web-answers-in-process", "answers tried " + std::to_string(tried) + ", readers " +
                                                     std::to_string(Readers().size()) + ", seed " + std::to_string(seed));
}

TEST_F(WebAnswers, EveryReaderTakesWrongShapesOverLoopback) {
  const std::vector<std::pair<std::string, std::string>> shapes = {
      {"not JSON", "<html>busy</html>"},
      {"array", "[]"},
      {"data null", R"({"code":200,"data":null})"},
      {"arrays 100 000 deep", Nested(100000, false)},
  };
  uint64_t tried = 0;
  std::string family;
  for (const Reader& r : Readers()) {
    SCOPED_TRACE(r.name);
    if (family != r.family) StartRun(family = r.family);
    std::vector<std::string> lines;
    std::string longLine;
    ASSERT_EQ(Name(FeedOverLoopback(r, r.valid, lines, longLine)), std::string("success"));
    for (const auto& [what, body] : shapes) {
      ++tried;
      Outcome o = FeedOverLoopback(r, body, lines, longLine);
      if (!r.loggedOnly) {
        EXPECT_EQ(Name(o), std::string("failure")) << what;
      }
      if (std::string(r.path) != "/wechat/show-ecpm") {
        EXPECT_EQ(lines.size(), 1u) << what;
      }
      EXPECT_TRUE(longLine.empty()) << what << ": " << longLine;
    }
  }
  reliability::Figures("web-answers-loopback", "answers tried " + std::to_string(tried));
}

}  // namespace
