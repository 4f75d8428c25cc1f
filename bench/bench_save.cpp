// The save codec on a 64 KiB document, the channel layer's save and load of one document,
// and one flush of the save cache with a document for each of the 33 data modules.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

#include "channel/ChannelTable.h"
#include "channel/Chuanshanjia.h"
#include "core/DataEnum.h"
#include "core/PlatformMgr.h"
#include "core/SaveSystem.h"
#include "engine/platform/Prefs.h"

namespace {

std::string Document(size_t bytes) {
  std::string doc = "{\"items\":[";
  int i = 0;
  while (doc.size() + 64 < bytes) {
    if (i) doc += ',';
    doc += "{\"configId\":" + std::to_string(10000 + i) + ",\"name\":\"玄铁剑\",\"cnt\":\"" + std::to_string(i * 7919) + "\"}";
    ++i;
  }
  doc += "]}";
  doc.resize(bytes, ' ');
  return doc;
}

void BM_CodecEncode64KiB(benchmark::State& state) {
  const std::string doc = Document(64 * 1024);
  for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::StringToByteString(doc));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_CodecEncode64KiB);

void BM_CodecDecode64KiB(benchmark::State& state) {
  const std::string stored = SaveSystem::StringToByteString(Document(64 * 1024));
  for (auto _ : state) benchmark::DoNotOptimize(SaveSystem::ByteStringToString(stored));
  state.SetBytesProcessed(state.iterations() * 64 * 1024);
}
BENCHMARK(BM_CodecDecode64KiB);

// The registered modules' ids.
const DataEnum kModules[] = {
    DataEnum::Currency,      DataEnum::Setup,        DataEnum::Level,       DataEnum::WuXue,        DataEnum::YuQi,
    DataEnum::AdsFinishData, DataEnum::Xianzhi,      DataEnum::Bag,         DataEnum::Equipment,    DataEnum::Shop,
    DataEnum::OfflineReward, DataEnum::Mission,      DataEnum::Fangshi,     DataEnum::ZhenWuDian,   DataEnum::Pay,
    DataEnum::Guid,          DataEnum::SystemOpen,   DataEnum::Qitiandenglu, DataEnum::PlayerRank,  DataEnum::DataSync,
    DataEnum::DuiJue,        DataEnum::Cebianlan,    DataEnum::YaoQingReward, DataEnum::Talent,     DataEnum::ShiLi,
    DataEnum::Feel,          DataEnum::Tianjiazhuomian, DataEnum::ZJShiLian, DataEnum::WuLinDaHui,  DataEnum::LingLongTa,
    DataEnum::TeQuan,        DataEnum::ChongZhi,     DataEnum::LoginTime,
};
static_assert(std::size(kModules) == 33);

// A data folder of its own with its preferences, for the layer that writes real files.
class BenchFolder {
 public:
  BenchFolder() : dir_(std::filesystem::temp_directory_path() / ("wuxia-bench-save-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(dir_);
    prefs_.Open(dir_ / "prefs.json");
    current_.emplace(prefs_);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  engine::Prefs prefs_;
  std::optional<engine::CurrentScope<engine::Prefs>> current_;
};

// One SaveData of the channel layer: codec, container, atomic write with its fsyncs, and the
// version in the preferences (a second atomic write).
void BM_ChannelSaveData(benchmark::State& state) {
  BenchFolder folder;
  corvane::Chuanshanjia layer(corvane::ChannelTable{}, folder.dir());
  const std::string doc = Document(static_cast<size_t>(state.range(0)));
  for (auto _ : state) layer.SaveData("Currency", doc, true);
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChannelSaveData)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// The spread of one SaveData: each call timed alone, the median and the 99th percentile
// reported as counters (milliseconds), since one slow flush to disk matters more than the mean.
void BM_ChannelSaveDataPercentiles(benchmark::State& state) {
  BenchFolder folder;
  corvane::Chuanshanjia layer(corvane::ChannelTable{}, folder.dir());
  const std::string doc = Document(static_cast<size_t>(state.range(0)));
  std::vector<double> ms;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    layer.SaveData("Currency", doc, true);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    ms.push_back(seconds * 1000);
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
}
BENCHMARK(BM_ChannelSaveDataPercentiles)->Arg(1024)->Arg(64 * 1024)->Iterations(400)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ChannelLoadData(benchmark::State& state) {
  BenchFolder folder;
  corvane::Chuanshanjia layer(corvane::ChannelTable{}, folder.dir());
  layer.SaveData("Currency", Document(static_cast<size_t>(state.range(0))), true);
  for (auto _ : state) benchmark::DoNotOptimize(layer.LoadData("Currency"));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChannelLoadData)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);

// The facade's flush of one document per module: onto nothing (the offline layer) or onto
// real files through the channel layer.
void FlushOf33(benchmark::State& state, bool files) {
  BenchFolder folder;
  PlatformMgr::SetPlatformFactory([&]() -> std::unique_ptr<SDKBass> {
    if (files) return std::make_unique<corvane::Chuanshanjia>(corvane::ChannelTable{}, folder.dir());
    return std::make_unique<SDKBass>();
  });
  PlatformMgr::ResetInstance();
  PlatformMgr& mgr = PlatformMgr::Instance();
  const std::string doc = Document(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    for (DataEnum id : kModules) mgr.SaveData(id, doc);
    mgr.UpdateSaveCache(0.2f);
  }
  state.SetItemsProcessed(state.iterations() * 33);
  PlatformMgr::SetPlatformFactory(nullptr);
  PlatformMgr::ResetInstance();
}

void BM_SaveCacheFlush33(benchmark::State& state) { FlushOf33(state, false); }
BENCHMARK(BM_SaveCacheFlush33)->Arg(1024)->Arg(16 * 1024);

void BM_SaveCacheFlush33ToFiles(benchmark::State& state) { FlushOf33(state, true); }
BENCHMARK(BM_SaveCacheFlush33ToFiles)->Arg(1024)->Arg(16 * 1024)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
