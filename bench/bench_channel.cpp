// One frame tick of the channel layer with every timer armed, and the reply reader on a
// ranking answer of 100 rows (parse and read every member the rankings read).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "channel/ChannelTable.h"
#include "channel/Chuanshanjia.h"
#include "channel/WebReply.h"
#include "engine/host/Options.h"
#include "engine/host/Runtime.h"

namespace {

void BM_ChannelFrameTickAllTimersArmed(benchmark::State& state) {
  // The frame's delta times belong to a run.
  engine::Options o;
  o.headless = true;
  // The process id in the directory name keeps two benchmark processes running at once from
  // sharing one data directory.
  o.dataDir = (std::filesystem::temp_directory_path() / ("wuxia-bench-channel-" + std::to_string(::getpid()))).string();
  engine::Runtime rt(o);
  rt.Step(1.0f / 60);
  corvane::Chuanshanjia layer(corvane::ChannelTable{}, "/nonexistent");
  // Entries with a null countdown member are skipped, since there is nothing to arm. Neighbouring
  // floats near 1e30 lie about 7.6e22 apart, so taking a 1/60 s frame off such a value leaves it
  // unchanged, however many iterations run.
  for (const auto& t : corvane::Chuanshanjia::kTimers)
    if (t.countdown) layer.*t.countdown = 1e30f;  // armed for ever: counts down, never fires
  for (auto _ : state) {
    layer.Update();
    benchmark::DoNotOptimize(layer.bi_time);
  }
}
BENCHMARK(BM_ChannelFrameTickAllTimersArmed);

// Row i carries rank i and score 100000 - i, so row 1 scores 99999 and row 100 scores 99900; "me"
// is a copy of the first row, so rows should be at least 1.
std::string RankingAnswer(int rows) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (int i = 1; i <= rows; ++i)
    list.push_back({{"rank", i}, {"score", 100000 - i}, {"info", {{"name", "侠客" + std::to_string(i)}, {"avatar", ""}, {"userId", "u" + std::to_string(i)}}}});
  nlohmann::ordered_json j{{"code", 0}, {"data", {{"list", list}, {"me", list[0]}}}};
  return j.dump();
}

void BM_ReplyReaderRanking100Rows(benchmark::State& state) {
  const std::string text = RankingAnswer(100);
  namespace reply = corvane::reply;
  for (auto _ : state) {
    // Parsing sits inside the loop, so its cost is part of each iteration. The root stays alive
    // until the iteration ends because the rows are read through pointers obtained from it.
    auto root = reply::ParseObject(text, nullptr);
    int64_t sum = 0;
    if (const nlohmann::json* data = root ? reply::Object(*root, "data") : nullptr)
      if (const nlohmann::json* list = reply::Array(*data, "list"))
        for (const auto& row : *list) {
          int32_t rank = 0;
          int64_t score = 0;
          std::string name, avatar, user;
          reply::Read(row, "rank", rank);
          reply::Read(row, "score", score);
          if (const nlohmann::json* info = reply::Object(row, "info")) {
            reply::Read(*info, "name", name);
            reply::Read(*info, "avatar", avatar);
            reply::Read(*info, "userId", user);
          }
          // Folding the values into a sum that is later kept stops the reads from being optimized
          // away. Row 1 adds 1 + 99999 + 7 + 2 = 100009, as its name takes 7 bytes in UTF-8.
          sum += rank + score + static_cast<int64_t>(name.size() + user.size());
        }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReplyReaderRanking100Rows);

}  // namespace
