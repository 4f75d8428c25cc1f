// The folders of the engine layer stack: a folder includes only folders below it (core and
// time, platform, scene, reflect, assets, ui, anim, render, audio, net, host), so none
// includes one that includes it back. This reads the sources' includes and fails on a cycle,
// naming the files that close it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Edge {
  std::string file;     // the including file, relative to src/engine
  std::string include;  // what it includes
};
using Graph = std::map<std::string, std::map<std::string, std::vector<Edge>>>;

Graph ReadGraph(const fs::path& engine) {
  Graph g;
  const std::regex include(R"(^\s*#\s*include\s+"engine/([^/"]+)/[^"]*")");
  for (const auto& entry : fs::recursive_directory_iterator(engine)) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp") continue;
    fs::path rel = fs::relative(entry.path(), engine);
    std::string folder = rel.begin()->string();
    if (rel.begin() == std::prev(rel.end())) continue;  // a file at the top of the layer
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, include) && m[1] != folder)
        g[folder][m[1]].push_back({rel.string(), line.substr(line.find('"'))});
  }
  return g;
}

// A cycle through the folder graph as "a -> b -> a", or empty.
std::vector<std::string> FindCycle(const Graph& g) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path, cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& v) {
    state[v] = 1;
    path.push_back(v);
    if (auto it = g.find(v); it != g.end())
      for (const auto& [w, edges] : it->second) {
        if (state[w] == 1) {
          auto from = std::find(path.begin(), path.end(), w);
          cycle.assign(from, path.end());
          cycle.push_back(w);
          return true;
        }
        if (state[w] == 0 && visit(w)) return true;
      }
    path.pop_back();
    state[v] = 2;
    return false;
  };
  for (const auto& [v, edges] : g)
    if (state[v] == 0 && visit(v)) break;
  return cycle;
}

}  // namespace

TEST(EngineFolders, NoFolderIncludesOneThatIncludesItBack) {
  // The fixtures live in tests/fixtures; the engine's sources in src/engine beside tests.
  fs::path engine = fs::path(WUXIA_FIXTURES_DIR).parent_path().parent_path() / "src" / "engine";
  ASSERT_TRUE(fs::is_directory(engine)) << engine;
  Graph g = ReadGraph(engine);
  ASSERT_GT(g.size(), 5u) << "no includes found under " << engine;
  EXPECT_TRUE(g.count("host") && g.at("host").count("ui")) << "the reader misses includes";

  std::vector<std::string> cycle = FindCycle(g);
  std::string report;
  for (size_t i = 0; i + 1 < cycle.size(); ++i) {
    report += cycle[i] + " -> " + cycle[i + 1] + ":";
    for (const Edge& e : g.at(cycle[i]).at(cycle[i + 1])) report += "\n    " + e.file + " includes " + e.include;
    report += "\n";
  }
  EXPECT_TRUE(cycle.empty()) << "the engine's folders include each other:\n" << report;
}
