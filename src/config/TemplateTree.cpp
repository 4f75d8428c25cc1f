/*
 * Walks parsed scene and template trees, in which a node is an object with optional "components"
 * and "children" arrays. The lookups skip entries of the wrong shape instead of failing, so
 * callers see a malformed part as absent. The pointers they return point into the tree held by
 * Docs and live as long as it does.
 */
#include "config/TemplateTree.h"

#include "config/ContentCheck.h"
#include "engine/platform/JsonParse.h"

using nlohmann::json;

namespace template_tree {

bool IsSkeleton(const std::string& type) { return type == "SkeletonGraphic" || type == "SkeletonAnimation"; }

const json* Child(const json& node, const std::string& name) {
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (auto& kid : *kids)
      if (kid.is_object() && RowText(kid, "name") == name) return &kid;
  return nullptr;
}

bool Carries(const json& node, const std::string& type) {
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
    for (auto& comp : *comps)
      if (comp.is_object() && RowText(comp, "type") == type) return true;
  return false;
}

// Returns the component, not its node. A node's own components come before its children, and a
// child's whole subtree before the next child.
const json* FirstSkeleton(const json& node) {
  if (!node.is_object()) return nullptr;
  if (auto comps = node.find("components"); comps != node.end() && comps->is_array())
    for (auto& comp : *comps)
      if (comp.is_object() && IsSkeleton(RowText(comp, "type"))) return &comp;
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (auto& kid : *kids)
      if (const json* found = FirstSkeleton(kid)) return found;
  return nullptr;
}

const json* Docs::Get(const std::string& file) {
  if (auto it = parsed_.find(file); it != parsed_.end()) return it->second ? &*it->second : nullptr;
  auto found = c_.scenes().find(file);
  // The slot is made before parsing, so a missing or unreadable file is remembered as empty and
  // not tried again. Map entries do not move, so pointers given out earlier survive later calls.
  auto& slot = parsed_[file];
  if (found != c_.scenes().end()) slot = engine::ParseJson(found->second, nullptr, engine::kMaxTemplateJsonDepth);
  return slot ? &*slot : nullptr;
}

}  // namespace template_tree
