/*
 * Supplies two content rules that read tables through a ContentCheck and report each bad row with
 * Fail. The guest rule compares plain numbers. The tutorial rule splits a target path into names
 * and walks them down the main scene's object tree, going on into a page's own template when the
 * scene ends at the page container. The walk follows nested templates through one Docs object
 * shared by all rows of a check.
 */
#include "config/ShopContentRules.h"

#include <algorithm>
#include <vector>

#include "config/TemplateTree.h"

using nlohmann::json;

namespace {
const char* const kMainScene = "AddressResources/Scenes/MainScene.scene";
const char* const kPageRoot = "Canvas/RootPanel/MainPanel/TopLayer";
const char* const kPanelFolder = "AddressResources/Prefabs/UI/Panel/";

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t b = 0;
  // The <= keeps empty parts, so "a/" gives "a" and "", and an empty path gives one empty part.
  // Such a part has to match an object with an empty name.
  while (b <= path.size()) {
    size_t e = path.find('/', b);
    if (e == std::string::npos) e = path.size();
    parts.push_back(path.substr(b, e - b));
    b = e + 1;
  }
  return parts;
}

// The children of a node; a nested template's come from that template.
const json* Children(const json& node, template_tree::Docs& docs) {
  const json* n = &node;
  // The limit ends the loop even if templates refer to each other in a circle.
  for (int depth = 0; depth < 16; ++depth) {
    auto t = n->find("template");
    if (t == n->end() || !t->is_string()) break;
    const json* inner = docs.Get(t->get<std::string>());
    // A template that cannot be had leaves the node without children, so the walk stops there.
    if (!inner) return nullptr;
    n = inner;
  }
  auto kids = n->find("children");
  return kids != n->end() && kids->is_array() ? &*kids : nullptr;
}

const json* ChildNamed(const json& node, const std::string& name, template_tree::Docs& docs) {
  const json* kids = Children(node, docs);
  if (!kids) return nullptr;
  // The name is read from the child itself, not from the template it refers to. Among siblings of
  // the same name the first one wins, and the walk does not come back to try the others.
  for (const json& kid : *kids)
    if (kid.is_object() && RowText(kid, "name") == name) return &kid;
  return nullptr;
}

// How far `parts[from..]` reaches below `node`: the index of the first part not found.
size_t Walk(const json& node, const std::vector<std::string>& parts, size_t from, template_tree::Docs& docs,
            const json** last) {
  const json* at = &node;
  size_t i = from;
  for (; i < parts.size(); ++i) {
    const json* next = ChildNamed(*at, parts[i], docs);
    if (!next) break;
    at = next;
  }
  if (last) *last = at;
  return i;
}
}  // namespace

ContentRule GuestLevelNeeds() {
  return {"guest-level-needs", [](ContentCheck& c) {
            const json* rows = c.Rows("guibin");
            if (!rows || rows->empty()) return;
            // The first level is the lowest lv in the table, wherever its row stands.
            int64_t first = RowInt((*rows)[0], "lv");
            for (const json& r : *rows) first = std::min(first, RowInt(r, "lv"));
            for (size_t i = 0; i < rows->size(); ++i) {
              const json& r = (*rows)[i];
              if (RowInt(r, "lv") == first || RowInt(r, "need_shengwang") > 0) continue;
              // Rows are reported counting from 1, hence i + 1.
              c.Fail("guibin", static_cast<int>(i) + 1, c.currentRule(),
                     "guest level " + std::to_string(RowInt(r, "lv")) + " needs " +
                         std::to_string(RowInt(r, "need_shengwang")) + " reputation; a level above the first needs more than 0");
            }
          }};
}

ContentRule TutorialTargetPaths(std::set<std::string> comingPages) {
  // The set is moved into the rule, which may run long after this function has returned.
  return {"tutorial-paths", [coming = std::move(comingPages)](ContentCheck& c) {
            if (c.scenes().empty()) return;
            const json* rows = c.Rows("guid");
            if (!rows) return;
            template_tree::Docs docs(c);
            const json* scene = docs.Get(kMainScene);
            if (!scene) return;
            json roots = scene->contains("roots") ? (*scene)["roots"] : json::array();
            // A nameless node above the scene's roots lets Walk match the first part of a path
            // like any other child.
            json top = {{"name", ""}, {"children", roots}};
            const std::vector<std::string> pageRoot = Split(kPageRoot);
            for (size_t i = 0; i < rows->size(); ++i) {
              const std::string path = RowText((*rows)[i], "target_path");
              if (path.empty()) continue;
              const std::vector<std::string> parts = Split(path);
              const json* last = nullptr;
              const size_t reached = Walk(top, parts, 0, docs, &last);
              if (reached == parts.size()) continue;
              // True when the walk stops right below the page container, so the page is not in the
              // scene itself. The size test also guarantees that std::equal has enough parts to
              // read and that a page name follows.
              const bool intoPage = reached == pageRoot.size() && parts.size() > pageRoot.size() &&
                                    std::equal(pageRoot.begin(), pageRoot.end(), parts.begin());
              std::string why = "names no object of the main scene (\"" + parts[reached] + "\" is missing)";
              if (intoPage) {
                const std::string page = parts[pageRoot.size()];
                const std::string file = kPanelFolder + page + ".prefab";
                const json* tmpl = docs.Get(file);
                if (!tmpl) {
                  // The set is searched for the full template path, not for the bare page name.
                  if (coming.count(file)) continue;
                  why = "points into the page " + page + ", whose template " + file + " is missing";
                } else if (RowText(*tmpl, "name") != page) {
                  why = "points into the page " + page + ", but the root of " + file + " is named \"" +
                        RowText(*tmpl, "name") + "\"";
                } else {
                  // The template's root stands for the page name, so the walk starts one part
                  // later: at index 5, after the four container names and the page. A path that
                  // ends at the page has nothing left to find and passes.
                  const size_t inPage = Walk(*tmpl, parts, pageRoot.size() + 1, docs, nullptr);
                  if (inPage == parts.size()) continue;
                  why = "names no object of the page template " + file + " (\"" + parts[inPage] + "\" is missing)";
                }
              }
              c.Fail("guid", static_cast<int>(i) + 1, c.currentRule(), "target_path " + path + " " + why);
            }
          }};
}
