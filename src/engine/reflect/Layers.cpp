/*
 * Keeps one process-wide list of layers in order of first registration, which Reinstall walks
 * backwards to reset and forwards to register again.
 */
#include "engine/reflect/Layers.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<LayerInfo>& Registered() {
  static std::vector<LayerInfo> layers;
  return layers;
}
}  // namespace

void Layers::Add(const LayerInfo& layer) {
  if (!Has(layer.name)) Registered().push_back(layer);
}

bool Layers::Has(const std::string& name) {
  auto& v = Registered();
  return std::any_of(v.begin(), v.end(), [&](const LayerInfo& l) { return name == l.name; });
}

const std::vector<LayerInfo>& Layers::All() { return Registered(); }

void Layers::Reinstall() {
  // Works on a copy, because the callbacks may call Add and so touch the list being walked.
  const std::vector<LayerInfo> layers = Registered();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it)
    if (it->reset) it->reset();
  for (const LayerInfo& l : layers)
    if (l.registerLayer) l.registerLayer();
}

}  // namespace engine
