#pragma once
// Building objects from templates (prefabs) and scenes.
//
// A node: {"name", "active", "rect": {"anchorMin", "anchorMax", "pivot", "sizeDelta",
// "anchoredPosition"}, "position", "rotation", "scale", "components": [{"type", "enabled",
// "fields": {...}}], "children": [...]} or {"template": "address", "name"?, "active"?, "rect"?}
// for a nested template. A template file is a node; a scene file is {"roots": [nodes]}.
// References are {"ref": "path"} relative to the template root ("" is the root); in a scene
// the first part of the path names one of the scene's roots.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

enum class Placement {
  KeepLocal,  // the template's own local placement under the new parent
  AtWorld,    // at a given world position
  Stretch,    // filling the parent's rectangle with zero offsets
};

struct InstantiateOptions {
  Placement placement = Placement::KeepLocal;
  Vec3 worldPosition;
  // Unresolved fields, references and bindings land here as well as in the log.
  std::vector<std::string>* errors = nullptr;
};

GameObject* Instantiate(const TemplateAsset& tmpl, GameObject* parent, const InstantiateOptions& opt = {});
GameObject* Instantiate(const nlohmann::json& node, GameObject* parent, const InstantiateOptions& opt = {});
// A copy of a live object, built again from the template data it was made from.
GameObject* Instantiate(GameObject* original, GameObject* parent, const InstantiateOptions& opt = {});

// Builds a scene's roots in the current world (used by scene loading).
std::vector<GameObject*> BuildScene(const TemplateAsset& scene, std::vector<std::string>* errors = nullptr);

}  // namespace engine
