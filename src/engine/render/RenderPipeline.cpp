#include "engine/render/RenderPipeline.h"

namespace engine {

RenderPipelineAsset& RenderPipelineAsset::Current() {
  static RenderPipelineAsset asset;
  return asset;
}

}  // namespace engine
