// The content tool: merges assets/config into the packaged asset "Config/all2one/merged" and
// checks the table files.
//
//   wuxia-config --merge CONFIG_DIR [MORE_DIR...] OUT_FILE
//                                              write the merged asset; a table file of a later
//                                              folder replaces the one of the same name
//                                              (fixtures lay their own rows over shared ones)
//   wuxia-config --check CONFIG_DIR [ASSETS_DIR]
//                                              report every failed rule; exit code 1 if any.
//                                              With ASSETS_DIR, the text keys of its scenes and
//                                              templates are checked against the text tables.
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "config/ConfigError.h"
#include "config/ConfigMerge.h"
#include "config/ContentCheck.h"
#include "engine/platform/Files.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: wuxia-config --merge CONFIG_DIR [MORE_DIR...] OUT_FILE | --check CONFIG_DIR [ASSETS_DIR]\n");
  return 2;
}

int Merge(const std::vector<std::filesystem::path>& dirs, const std::filesystem::path& out) {
  std::map<std::string, std::string> files;
  for (auto& dir : dirs)
    for (auto& [file, text] : ReadTableFolder(dir)) files[file] = std::move(text);
  std::string merged = MergeTables(CompactTables(files));
  std::error_code ec;
  std::filesystem::create_directories(out.parent_path(), ec);
  if (!engine::WriteFileAtomic(out, merged)) {
    std::fprintf(stderr, "wuxia-config: cannot write %s\n", out.string().c_str());
    return 1;
  }
  return 0;
}

int Check(const std::filesystem::path& dir, const std::filesystem::path& assetsDir) {
  auto files = ReadTableFolder(dir);
  auto scenes = assetsDir.empty() ? std::map<std::string, std::string>{} : ReadSceneFiles(assetsDir);
  ContentCheck check(files, scenes);
  auto failures = check.Run();
  for (auto& f : failures) {
    ContentFailure shown = f;
    if (scenes.count(shown.file)) shown.file = (assetsDir / shown.file).string();
    else if (!shown.file.empty()) shown.file = (dir / shown.file).string();
    std::printf("%s\n", shown.ToString().c_str());
  }
  if (!failures.empty()) {
    std::printf("%zu failure(s) in %s\n", failures.size(), dir.string().c_str());
    return 1;
  }
  std::printf("%zu tables in %s pass every rule", files.size(), dir.string().c_str());
  if (!assetsDir.empty()) std::printf(", and so do %zu scenes and templates in %s", scenes.size(), assetsDir.string().c_str());
  std::printf("\n");
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string mode = argv[1];
  try {
    if (mode == "--merge" && argc >= 4) return Merge({argv + 2, argv + argc - 1}, argv[argc - 1]);
    if (mode == "--check" && (argc == 3 || argc == 4)) return Check(argv[2], argc == 4 ? argv[3] : "");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wuxia-config: %s\n", e.what());
    return 1;
  }
  return Usage();
}
