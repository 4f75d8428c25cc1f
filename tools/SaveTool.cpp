// Test tooling for the local save files: decode one file, plant a document, check a folder.
//   wuxia-save [--settings FILE] [--assets DIR] --decode FILE
//   wuxia-save [--settings FILE] [--assets DIR] --encode KEY TEXT --data-dir DIR
//   wuxia-save [--settings FILE] [--assets DIR] --check DIR
// The codec settings are read as the game reads them: assets/settings.json with --settings
// merged over it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "channel/Chuanshanjia.h"
#include "core/SaveSystem.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

namespace {

namespace fs = std::filesystem;

// Returns 2, so a wrong command line can be told from work that failed, which gives 1; callers
// return this result directly as the exit code.
int Usage() {
  std::cerr << "usage: wuxia-save [--settings FILE] [--assets DIR] --decode FILE\n"
               "       wuxia-save [--settings FILE] [--assets DIR] --encode KEY TEXT --data-dir DIR\n"
               "       wuxia-save [--settings FILE] [--assets DIR] --check DIR\n";
  return 2;
}

// Save keys are names, never paths.
bool IsKey(const std::string& key) {
  // The ban on dots also lets Check tell saves from other files: after the prefix, "hero" passes
  // as a key while "hero.tmp" does not.
  return !key.empty() && key.find('/') == std::string::npos && key.find('\0') == std::string::npos &&
         key.find('.') == std::string::npos;
}

// Only the document goes to standard output, with one newline added at its end; errors go to
// standard error, so the output can be piped.
int Decode(const fs::path& file) {
  corvane::StoredDocument doc = corvane::ReadSaveFile(file);
  if (doc.status == corvane::StoredDocument::Missing) {
    std::cerr << file.string() << ": no such file\n";
    return 1;
  }
  if (doc.status == corvane::StoredDocument::Unreadable) {
    std::cerr << file.string() << ": unreadable: " << doc.reason << "\n";
    return 1;
  }
  std::cout << doc.document << "\n";
  return 0;
}

// Writes through the game's own save layer instead of building the file here, then prints the path
// written. A bad key returns 2 before the folder is touched.
int Encode(const std::string& key, const std::string& text, const fs::path& dataDir) {
  if (!IsKey(key)) {
    std::cerr << "not a save key: " << key << "\n";
    return 2;
  }
  // A game running on the folder would write over the planted file, or the tool over its.
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  // Declared before the layer, so it is destroyed after it: the folder stays locked until the
  // layer is gone.
  engine::DataFolderLock lock;
  std::string why;
  if (!lock.Acquire(dataDir, &why)) {
    std::cerr << why << "\n";
    return 1;
  }
  corvane::Chuanshanjia layer(corvane::ChannelTable{}, dataDir);
  layer.SaveDataNoCloud(key, text);
  // A save still pending right after the call is taken as a failed write.
  if (layer.HasPendingSave(key)) {
    std::cerr << layer.SavePath(key).string() << ": could not be written\n";
    return 1;
  }
  std::cout << layer.SavePath(key).string() << "\n";
  return 0;
}

// Returns 1 if at least one save is unreadable or dir is not a folder; a folder without saves
// counts 0 and 0 and returns 0.
int Check(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    std::cerr << dir.string() << ": not a folder\n";
    return 1;
  }
  const std::string prefix = corvane::Chuanshanjia::key;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().filename().string().starts_with(prefix)) files.push_back(e.path());
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  int bad = 0, good = 0;
  for (const auto& f : files) {
    std::string key = f.filename().string().substr(prefix.size());
    // A file named exactly like the prefix leaves an empty key and also lands here. Skipped files
    // count as neither good nor bad, so they don't change the exit code.
    if (!IsKey(key)) {
      std::cout << f.filename().string() << ": not a save file of a key (kept aside or temporary)\n";
      continue;
    }
    corvane::StoredDocument doc = corvane::ReadSaveFile(f);
    if (doc.status == corvane::StoredDocument::Read) {
      ++good;
      std::cout << key << ": ok (" << doc.document.size() << " bytes)\n";
    } else {
      ++bad;
      std::cout << key << ": unreadable: " << doc.reason << "\n";
    }
  }
  std::cout << good << " readable, " << bad << " unreadable\n";
  return bad ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  fs::path assets = WUXIA_ASSETS_DIR, settingsFile, dataDir;
  std::string mode;
  std::vector<std::string> operands;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index, so a value taken here is not read again as an option, even if it
    // starts with "--". Null means the arguments ran out.
    auto next = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    if (a == "--settings" || a == "--assets" || a == "--data-dir") {
      const std::string* v = next();
      if (!v) return Usage();
      (a == "--settings" ? settingsFile : a == "--assets" ? assets : dataDir) = *v;
    } else if (a == "--decode" || a == "--check" || a == "--encode") {
      // One mode per run; a second one, even the same again, is refused.
      if (!mode.empty()) return Usage();
      mode = a;
      size_t want = a == "--encode" ? 2 : 1;
      for (size_t k = 0; k < want; ++k) {
        const std::string* v = next();
        if (!v) return Usage();
        operands.push_back(*v);
      }
    } else {
      return Usage();
    }
  }
  // --data-dir must come with --encode and with no other mode: --encode without it gives true !=
  // false, --decode with it false != true, and both end in the usage text.
  if (mode.empty() || (mode == "--encode") != !dataDir.empty()) return Usage();

  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  engine::Settings settings;
  settings.LoadBase(assets / "settings.json");
  if (!settingsFile.empty() && !settings.Merge(settingsFile)) return 1;
  try {
    // Has to come before the modes below, since ReadSaveFile and the save layer are handed no
    // settings of their own.
    SaveSystem::ConfigureFromSettings(settings);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  // The parsing above guarantees the operands: two for --encode, one for the other modes.
  if (mode == "--decode") return Decode(operands[0]);
  if (mode == "--encode") return Encode(operands[0], operands[1], dataDir);
  return Check(operands[0]);
}
