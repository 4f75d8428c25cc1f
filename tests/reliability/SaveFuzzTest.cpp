// Fuzzing of the save files: seeded mutations of valid files of every save key (the module
// documents of a run of the shipped game, the two first-start flags, the announcement count)
// at every level of a file (container, codec text, document), each fed to the channel layer's
// LoadData and then to the module's own load. No case may crash or throw; an undecodable file
// is moved aside byte for byte with one warning and answers missing; a decodable document goes
// by the module base's rule; and the module then saves a file it reads back.
//
// WUXIA_FUZZ_FILES sets the number of mutated files (the short batch of `make test` unless
// told), WUXIA_RELIABILITY_SEED the seed; WUXIA_FUZZ_EVERY_TRUNCATION=1 adds every truncation
// of every file. A case that breaks a rule is written to the failure folder as KEY-SEED-N.bin;
// WUXIA_FUZZ_REPLAY=FILE with WUXIA_FUZZ_KEY=KEY replays one such file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ReliabilityRun.h"
#include "channel/Chuanshanjia.h"
#include "channel/SaveContainer.h"
#include "core/PlatformMgr.h"
#include "core/SaveSystem.h"
#include "data/PlayerData.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using corvane::Chuanshanjia;

// What a case must come to at the channel layer.
enum class Expect { Unreadable, Decodable, Either };

struct Case {
  std::string kind;
  std::string bytes;
  Expect expect;
};

std::string Container(const std::string& text) { return SaveContainer::Write(text); }
std::string Encoded(const std::string& doc) { return Container(SaveSystem::StringToByteString(doc)); }

// The 7-bit length prefix of `n` in exactly `width` bytes (wider than needed: overlong).
std::string Prefix(uint64_t n, size_t width) {
  std::string out;
  for (size_t k = 0; k < width; ++k) {
    uint8_t g = n & 0x7F;
    n >>= 7;
    out += static_cast<char>(k + 1 < width ? (g | 0x80) : g);
  }
  return out;
}
constexpr size_t kHeader = 22;  // bytes before the length prefix

std::string RandomBytes(std::mt19937_64& rng, size_t n) {
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xFF);
  return s;
}

// A value of another JSON type than `v`.
nlohmann::json OtherType(const nlohmann::json& v, std::mt19937_64& rng) {
  const nlohmann::json choices[] = {"text", 7, -1, 1.5, true, nullptr, nlohmann::json::array({1, 2}),
                                    nlohmann::json::object({{"a", 1}})};
  for (;;) {
    const nlohmann::json& c = choices[rng() % std::size(choices)];
    if (c.type() != v.type()) return c;
  }
}

// One JSON document mutated to a wrong shape for its module.
std::string WrongShape(const nlohmann::json& doc, std::mt19937_64& rng, std::string& kind) {
  std::vector<std::string> members;
  if (doc.is_object())
    for (auto it = doc.begin(); it != doc.end(); ++it) members.push_back(it.key());
  const std::string m = members.empty() ? "x" : members[rng() % members.size()];
  nlohmann::json d = doc;
  switch (rng() % 9) {
    case 0:
      kind = "root of another type";
      return OtherType(doc, rng).dump();
    case 1:
      kind = "member of another type";
      d[m] = OtherType(d.is_object() && d.contains(m) ? d[m] : nlohmann::json(), rng);
      return d.dump();
    case 2:
      kind = "missing member";
      if (d.is_object()) d.erase(m);
      return d.dump();
    case 3: {
      kind = "number out of range";
      const char* numbers[] = {"1e308", "-1", "9223372036854775808", "-9223372036854775809", "18446744073709551616",
                               "2147483648", "-2147483649", "0.5", "1e-400", "-0"};
      std::string t = d.dump();
      nlohmann::json probe = d;
      probe[m] = "@@N@@";
      t = probe.dump();
      t.replace(t.find("\"@@N@@\""), 7, numbers[rng() % std::size(numbers)]);
      return t;
    }
    case 4: {
      kind = "deep nesting";
      const size_t depth = rng() % 2 ? 70 : 5000;
      nlohmann::json probe = d;
      probe[m] = "@@N@@";
      std::string t = probe.dump();
      t.replace(t.find("\"@@N@@\""), 7, std::string(depth, '[') + std::string(depth, ']'));
      return t;
    }
    case 5: {
      kind = "long array";
      nlohmann::json a = nlohmann::json::array();
      const size_t n = rng() % 2 ? 1000 : 100000;
      for (size_t i = 0; i < n; ++i) a.push_back(static_cast<int64_t>(i));
      d[m] = a;
      return d.dump();
    }
    case 6:
      kind = "array member instead of its elements";
      if (d.is_object() && d.contains(m) && d[m].is_array()) d[m] = nlohmann::json::array({OtherType(1, rng)});
      else d[m] = nlohmann::json::array({nlohmann::json::array(), nullptr, "x"});
      return d.dump();
    case 7: {
      kind = "document cut short";
      std::string t = doc.dump();
      return t.substr(0, rng() % (t.size() + 1));
    }
    default:
      kind = "not JSON";
      return "not json {" + std::to_string(rng() % 1000);
  }
}

// One mutated file of a valid one.
Case Mutate(const std::string& valid, const std::string& doc, std::mt19937_64& rng) {
  const std::string text = *SaveContainer::Read(valid);
  auto pick = [&](size_t n) { return n ? rng() % n : 0; };
  Case c;
  std::string b = valid;
  switch (rng() % 16) {
    case 0:
      c = {"truncation", valid.substr(0, pick(valid.size())), Expect::Unreadable};
      break;
    case 1: {
      const int flips = 1 + static_cast<int>(rng() % 3);
      for (int i = 0; i < flips; ++i) b[pick(b.size())] ^= static_cast<char>(1u << (rng() % 8));
      c = {"bit flips", b, Expect::Either};
      break;
    }
    case 2:
      b.insert(pick(b.size() + 1), RandomBytes(rng, 1 + rng() % 8));
      c = {"inserted bytes", b, Expect::Either};
      break;
    case 3: {
      size_t at = pick(b.size());
      b.erase(at, 1 + rng() % 8);
      c = {"dropped bytes", b, Expect::Either};
      break;
    }
    case 4: {
      const size_t tags[] = {0, 17, b.size() - 1};
      const size_t at = tags[rng() % 3];
      b[at] = static_cast<char>(b[at] ^ (1 + rng() % 255));
      c = {"wrong tag", b, Expect::Unreadable};
      break;
    }
    case 5: {
      // A length that does not match the text: shorter or longer by a little or a lot.
      const int64_t deltas[] = {-1, 1, -7, 64, -static_cast<int64_t>(text.size()), int64_t{1} << 30};
      int64_t n = static_cast<int64_t>(text.size()) + deltas[rng() % std::size(deltas)];
      if (n < 0) n = 0;
      if (static_cast<size_t>(n) == text.size()) n += 1;
      c = {"length prefix wrong", valid.substr(0, kHeader) + Prefix(static_cast<uint64_t>(n), 5) + text + '\x0B',
           Expect::Unreadable};
      break;
    }
    case 6:
      // Six bytes of prefix, or a length over the 31-bit limit.
      c = {"length prefix overlong or over the limit",
           valid.substr(0, kHeader) + (rng() % 2 ? Prefix(text.size(), 6) : Prefix(uint64_t{1} << 31, 5)) + text + '\x0B',
           Expect::Unreadable};
      break;
    case 7:
      // Wider than needed but within five bytes: the format's readers take it.
      c = {"length prefix wider than needed", valid.substr(0, kHeader) + Prefix(text.size(), 5) + text + '\x0B',
           Expect::Either};
      break;
    case 8:
      c = {"trailing bytes", valid + RandomBytes(rng, 1 + rng() % 16), Expect::Unreadable};
      break;
    case 9:
      c = {"text not Base64", Container("!!" + RandomBytes(rng, rng() % 64) + "*"), Expect::Unreadable};
      break;
    case 10:
      c = {"Base64 of random bytes", Container(Base64Encode(RandomBytes(rng, 1 + rng() % 200))), Expect::Either};
      break;
    case 11:
      c = {"deciphers to something not Base64", Container(SaveSystem::EncryptDES("#not base64# " + doc.substr(0, 40))),
           Expect::Unreadable};
      break;
    case 12:
      c = {"deciphers to Base64 of text that is not UTF-8",
           Container(SaveSystem::EncryptDES(Base64Encode("{\"a\":\"\xff\xfe\xc3\"}" + RandomBytes(rng, rng() % 8)))),
           Expect::Decodable};
      break;
    case 13:
      c = {"text cut short", Container(text.substr(0, pick(text.size()))), Expect::Either};
      break;
    default: {
      nlohmann::json j = nlohmann::json::parse(doc, nullptr, false);
      std::string kind;
      std::string mutated = WrongShape(j.is_object() ? j : nlohmann::json::object(), rng, kind);
      c = {"document: " + kind, Encoded(mutated), Expect::Decodable};
      break;
    }
  }
  return c;
}

const std::string kPrefix = Chuanshanjia::key;

class SaveFuzz : public ::testing::Test {
 protected:
  SaveFuzz() {
    testing_support::HarnessOptions o;
    o.dataDir = reliability::WorkFolder("fuzz-data-" + std::to_string(reliability::Seed()));
    h = std::make_unique<testing_support::Harness>(o);
    EXPECT_TRUE(h->Boot());
    h->Run(2.0);
    layer = dynamic_cast<Chuanshanjia*>(PlatformMgr::Instance()._CurSDKBass.get());
    EXPECT_NE(layer, nullptr) << "the run is not on the channel layer";
    if (!layer) return;
    layer->SaveDataNoCloud("YingsiZhengceKey", "1");
    layer->SaveDataNoCloud("VerifyIdcard", "1");
    layer->SaveDataNoCloud("GonggaoManager", "3");
    PlatformMgr::Instance().FlushSaveCache();
    for (auto& f : PlayerData::GameModules()) {
      std::unique_ptr<BassData> m = f();
      factories[m->Key()] = f;
    }
    for (const auto& e : fs::directory_iterator(dir())) {
      const std::string n = e.path().filename().string();
      if (!n.starts_with(kPrefix)) continue;
      const std::string key = n.substr(kPrefix.size());
      corvane::StoredDocument d = corvane::ReadSaveFile(e.path());
      EXPECT_EQ(d.status, corvane::StoredDocument::Read) << n << ": " << d.reason;
      valid[key] = testing_support::Slurp(e.path());
      docs[key] = d.document;
    }
  }
  ~SaveFuzz() override {
    fs::path d = dir();
    h.reset();
    reliability::DoneWith(d);
  }

  const fs::path& dir() const { return h->dataDir(); }
  fs::path File(const std::string& key) const { return dir() / (kPrefix + key); }

  // The files beside the save files that the case made (kept-aside files and copies); removed.
  std::vector<fs::path> TakeExtras() {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir())) {
      const std::string n = e.path().filename().string();
      if (n.find(".damaged") != std::string::npos || n.find("_unreadable_") != std::string::npos) out.push_back(e.path());
    }
    return out;
  }
  void RemoveExtras() {
    for (const auto& p : TakeExtras()) fs::remove(p);
  }

  // Runs one case on `key`; empty when every rule held, else what broke.
  std::string RunCase(const std::string& key, const Case& c, uint64_t& setAside) {
    RemoveExtras();
    testing_support::Put(File(key), c.bytes);
    std::optional<std::string> answer;
    {
      engine::LogCapture log;
      try {
        answer = layer->LoadData(key);
      } catch (const std::exception& e) {
        return std::string("LoadData threw: ") + e.what();
      }
      std::vector<fs::path> aside = TakeExtras();
      if (!answer) {
        ++setAside;
        if (c.expect == Expect::Decodable) return "a decodable file was moved aside";
        if (fs::exists(File(key))) return "answered missing but the file is still in its place";
        if (aside.size() != 1) return "moved aside into " + std::to_string(aside.size()) + " files";
        if (testing_support::Slurp(aside[0]) != c.bytes) return "the file moved aside is not byte-identical";
        size_t warnings = 0;
        for (const auto& l : log.Lines()) warnings += l.level == engine::LogLevel::Warning;
        if (warnings != 1 || !log.Contains(key)) return "not one warning line naming the key";
      } else {
        if (c.expect == Expect::Unreadable) return "an undecodable file answered a text";
        if (!aside.empty()) return "a file that answered a text was also moved aside";
        if (testing_support::Slurp(File(key)) != c.bytes) return "a file that answered a text was changed";
      }
    }
    auto factory = factories.find(key);
    if (factory == factories.end()) return "";  // a flag: the channel layer is its only reader
    // The module's own load on the same file, through the registry's factory.
    RemoveExtras();
    testing_support::Put(File(key), c.bytes);
    std::unique_ptr<BassData> module = factory->second();
    try {
      module->Load();
      PlatformMgr::Instance().FlushSaveCache();
      // Whatever it took, it saves a document it reads back.
      module->SaveData(module->DocumentText(), true, true);
    } catch (const std::exception& e) {
      return std::string("the module's load threw: ") + e.what();
    }
    corvane::StoredDocument saved = corvane::ReadSaveFile(File(key));
    if (saved.status != corvane::StoredDocument::Read) return "the module saved a file that does not decode: " + saved.reason;
    engine::LogCapture again;
    std::unique_ptr<BassData> reread = factory->second();
    try {
      reread->Load();
    } catch (const std::exception& e) {
      return std::string("reading the saved document back threw: ") + e.what();
    }
    if (again.Contains("cannot be read")) return "the module does not read back the document it saved";
    if (reread->DocumentText() != module->DocumentText()) return "the saved document reads back as another";
    return "";
  }

  void Restore(const std::string& key) {
    RemoveExtras();
    testing_support::Put(File(key), valid[key]);
  }

  std::unique_ptr<testing_support::Harness> h;
  Chuanshanjia* layer = nullptr;
  std::map<std::string, PlayerData::ModuleFactory> factories;
  std::map<std::string, std::string> valid, docs;
};

TEST_F(SaveFuzz, MutatedFilesOfEveryKeyNeverCrashAndGoByTheirRule) {
  ASSERT_NE(layer, nullptr);
  // Every module's key and the flags have a valid file to start from.
  for (const auto& [key, f] : factories) EXPECT_TRUE(valid.count(key)) << "no save file of " << key;
  for (const char* flag : {"YingsiZhengceKey", "VerifyIdcard", "GonggaoManager"}) EXPECT_TRUE(valid.count(flag)) << flag;
  ASSERT_FALSE(HasFailure());

  // No case kills a writer here: the flushes to disk only cost time.
  engine::ScopedFileFaults noFlush([](engine::FileOp op, const fs::path&) {
    return op == engine::FileOp::Sync || op == engine::FileOp::SyncFolder ? engine::kSkipFlush : 0;
  });
  const fs::path failures = fs::path(WUXIA_RELIABILITY_WORK) / "fuzz-failures";
  uint64_t files = 0, setAside = 0, broken = 0;
  std::map<std::string, uint64_t> kinds;
  auto run = [&](const std::string& key, const Case& c) {
    ++files;
    ++kinds[c.kind.substr(0, c.kind.find(':'))];
    std::string why = RunCase(key, c, setAside);
    Restore(key);
    if (why.empty()) return;
    ++broken;
    fs::create_directories(failures);
    const fs::path out = failures / (key + "-" + std::to_string(reliability::Seed()) + "-" + std::to_string(files) + ".bin");
    testing_support::Put(out, c.bytes);
    ADD_FAILURE() << key << ", " << c.kind << ": " << why << "\n  input kept as " << out.string()
                  << " (replay: WUXIA_FUZZ_REPLAY=" << out.string() << " WUXIA_FUZZ_KEY=" << key << ")";
  };

  if (const char* replay = std::getenv("WUXIA_FUZZ_REPLAY")) {
    const char* key = std::getenv("WUXIA_FUZZ_KEY");
    ASSERT_TRUE(key && valid.count(key)) << "WUXIA_FUZZ_KEY names no save key";
    run(key, {"replayed file", testing_support::Slurp(replay), Expect::Either});
    return;
  }

  const uint64_t seed = reliability::Seed();
  const uint64_t total = reliability::EnvCount("WUXIA_FUZZ_FILES", 1000);
  std::vector<std::string> keys;
  for (const auto& [key, bytes] : valid) keys.push_back(key);
  const auto begin = std::chrono::steady_clock::now();
  if (reliability::EnvCount("WUXIA_FUZZ_EVERY_TRUNCATION", 0))
    for (const std::string& key : keys)
      for (size_t n = 0; n < valid[key].size() && broken < 20; ++n) run(key, {"truncation", valid[key].substr(0, n), Expect::Unreadable});
  std::mt19937_64 rng(seed);
  while (files < total && broken < 20) {
    const std::string& key = keys[files % keys.size()];
    run(key, Mutate(valid[key], docs[key], rng));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::string byKind;
  for (const auto& [k, n] : kinds) byKind += (byKind.empty() ? "" : "; ") + k + " " + std::to_string(n);
  reliability::Figures("save-fuzz", "files " + std::to_string(files) + ", files/s " +
                                        std::to_string(static_cast<int>(files / seconds)) + ", moved aside " +
                                        std::to_string(setAside) + ", broken " + std::to_string(broken) +
                                        ", crashes 0, keys " + std::to_string(keys.size()) + ", seed " +
                                        std::to_string(seed) + " (" + byKind + ")");
}

}  // namespace
