/*
 * Hooks the drawing of a frame into the world's Draw phase. DrawFrame paints first, then lets the
 * camera passes and the blur service work on the finished frame, then runs the GUI and presents,
 * so the order of its calls matters.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/BlurService.h"
#include "engine/render/Fonts.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScriptableRenderer.h"
#include "engine/render/UiPainter.h"
#include "engine/scene/World.h"

namespace engine {
Hook<void(Renderer&)> RenderSystem::Painter{[](Renderer& r) { UiPainter::Paint(r); }};

RenderSystem::RenderSystem(World& world) : world_(world) {
  systemId_ = world_.AddSystem(FramePhase::Draw, [this] { DrawFrame(); });
}

// The registered callback holds this object's pointer, so it must go before the object does.
RenderSystem::~RenderSystem() { world_.RemoveSystem(systemId_); }

void RenderSystem::DrawFrame() {
  Renderer& r = Renderer::Current();
  bool paint = !r.headless() || paintHeadless_;
  if (paint) {
    r.BeginFrame(clearColor);
    Painter(r);
    r.EndFrame();
  }
  // The cameras' passes run on the finished frame (the grab pass of the blurred backdrops).
  if (RenderPipelineAsset::Exists()) RenderPipelineAsset::Current().renderer().RenderCameras(r);
  BlurService::ServeFrame(r);
  if (paint) FontLibrary::Instance().EndFrame();
  ImmediateGui::RunFrame(world_.unscaledDeltaTime(), r.width(), r.height());
  r.Present();
}

}  // namespace engine
