// The self-update's two costs: a 64 MiB package downloaded from the stand-in back end on
// loopback into the data folder, and its SHA-256 read back from the file, beside the raw
// speed of the digest on a buffer in memory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "StandInBackEnd.h"
#include "engine/host/Options.h"
#include "engine/host/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Device.h"
#include "engine/platform/Sha256.h"

namespace {

// 64 shifted left by 20 is 67,108,864 bytes, the size behind each throughput figure below.
constexpr size_t kPackageBytes = 64u << 20;

// Fills the package with a fixed pattern, so each run hashes and sends the same content. Only the
// low byte of the shifted product is kept: i = 1 gives 2654435761 >> 13 = 324027, stored as 187.
std::string Bytes(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 2654435761u) >> 13);
  return s;
}

// A run on a data folder of its own, removed at the end.
struct BenchRun {
  // The process id keeps two bench processes running at once out of each other's folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("wuxia-bench-update-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Runtime> rt;
  BenchRun() {
    std::filesystem::create_directories(dir);
    engine::Options o;
    o.headless = true;
    o.dataDir = (dir / "data").string();
    rt = std::make_unique<engine::Runtime>(o);
    rt->Step(1.0f / 60);
  }
  ~BenchRun() {
    // The runtime must go before its data folder is deleted; the error_code overload then keeps a
    // failed removal from throwing out of the destructor.
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_PackageDownloadFromStandIn(benchmark::State& state) {
  BenchRun run;
  const std::filesystem::path package = run.dir / "app.apk";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // served and hashed.
  std::ofstream(package, std::ios::binary) << Bytes(kPackageBytes);
  backend::Config c;
  c.updateVersion = "1.0.1";
  c.updateFile = package;
  backend::StandInBackEnd server(c);
  if (!server.Start(0, nullptr)) {
    state.SkipWithError("the stand-in cannot listen");
    return;
  }
  const std::string digest = *engine::Sha256::OfFile(package);
  const std::filesystem::path target = engine::Device::DataDir() / "app_update.apk";
  for (auto _ : state) {
    // Completion is polled every 200 microseconds, so an iteration can read slightly longer than
    // the transfer took.
    auto d = engine::HttpClient::Shared().Download(
        {server.BaseUrl() + "/download/app_update.apk", target, kPackageBytes, 0, digest});
    while (!d->done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!d->outcome().succeeded) {
      state.SkipWithError(d->outcome().error.c_str());
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPackageBytes));
}
// Wall time is what counts here: this thread mostly sleeps while the transfer runs, and its CPU
// time would overstate the speed.
BENCHMARK(BM_PackageDownloadFromStandIn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PackageSha256OfFile(benchmark::State& state) {
  BenchRun run;
  // The run comes first because the data folder is set through its options.
  const std::filesystem::path file = engine::Device::DataDir() / "app_update.apk";
  std::ofstream(file, std::ios::binary) << Bytes(kPackageBytes);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Sha256::OfFile(file));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPackageBytes));
}
BENCHMARK(BM_PackageSha256OfFile)->Unit(benchmark::kMillisecond);

// Needs no runtime or file, so the gap to the file benchmark is the cost of reading.
void BM_Sha256OfBuffer(benchmark::State& state) {
  const std::string buffer = Bytes(kPackageBytes);
  for (auto _ : state) benchmark::DoNotOptimize(engine::Sha256::OfBytes(buffer.data(), buffer.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPackageBytes));
}
BENCHMARK(BM_Sha256OfBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
