#pragma once
// Reading the object trees of scenes and templates for the content rules: children by name,
// components by type, and each file parsed once per check.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class ContentCheck;

namespace template_tree {

bool IsSkeleton(const std::string& type);
// The direct child of that name, or null.
const nlohmann::json* Child(const nlohmann::json& node, const std::string& name);
// Whether the node itself carries a component of that type.
bool Carries(const nlohmann::json& node, const std::string& type);
// Depth first, the node itself first: the skeleton a unit takes as its own.
const nlohmann::json* FirstSkeleton(const nlohmann::json& node);

// The parsed trees of the check's scenes and templates by path; null for a missing or
// unreadable one.
class Docs {
 public:
  explicit Docs(const ContentCheck& c) : c_(c) {}
  const nlohmann::json* Get(const std::string& file);

 private:
  const ContentCheck& c_;
  std::map<std::string, std::optional<nlohmann::json>> parsed_;
};

}  // namespace template_tree
