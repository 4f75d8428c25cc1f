// The save codec on a 64 KiB document, and one flush of the save cache with a document for
// each of the 33 data modules.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "core/DataEnum.h"
#include "core/PlatformMgr.h"
#include "core/SaveSystem.h"
#include "engine/platform/Files.h"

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

// Encodes and writes one file per key, as a platform layer that keeps saves does.
class FilePlatform : public SDKBass {
 public:
  explicit FilePlatform(std::filesystem::path dir) : dir_(std::move(dir)) {}
  void SaveData(const std::string& key, const std::string& data, bool) override {
    engine::WriteFileAtomic(dir_ / ("bassDataTest2" + key), SaveSystem::StringToByteString(data));
  }

 private:
  std::filesystem::path dir_;
};

void FlushOf33(benchmark::State& state, bool files) {
  auto dir = std::filesystem::temp_directory_path() / ("wuxia-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  PlatformMgr::SetPlatformFactory([&]() -> std::unique_ptr<SDKBass> {
    if (files) return std::make_unique<FilePlatform>(dir);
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
  std::filesystem::remove_all(dir);
}

void BM_SaveCacheFlush33(benchmark::State& state) { FlushOf33(state, false); }
BENCHMARK(BM_SaveCacheFlush33)->Arg(1024)->Arg(16 * 1024);

void BM_SaveCacheFlush33ToFiles(benchmark::State& state) { FlushOf33(state, true); }
BENCHMARK(BM_SaveCacheFlush33ToFiles)->Arg(1024)->Arg(16 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
