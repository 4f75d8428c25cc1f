/*
 * Creates the ScriptableRenderer the asset owns, describes the quality values as text and
 * registers Light's shadow field.
 */
#include "engine/render/RenderPipeline.h"

#include <fmt/format.h>

#include "engine/reflect/Fields.h"
#include "engine/render/ScriptableRenderer.h"

namespace engine {

RenderPipelineAsset::RenderPipelineAsset() : renderer_(std::make_unique<ScriptableRenderer>()) {}
// Defined here because the unique_ptr needs the complete ScriptableRenderer type to delete it.
RenderPipelineAsset::~RenderPipelineAsset() = default;

std::string RenderPipelineAsset::Describe() const {
  return fmt::format("render scale {}, {}", renderScale,
                     msaaSampleCount > 1 ? fmt::format("{}x multisampling", msaaSampleCount) : std::string("no multisampling"));
}

REGISTER_COMPONENT(Light, Component) { type.Field("shadows", &Light::shadows); }

}  // namespace engine
