/*
 * Runs render features over the finished frame, camera by camera. RenderCameras picks and orders
 * the cameras; for each one RenderCamera collects the passes of the active features, sorts them
 * and runs them through one ScriptableRenderContext. The context carries out command buffers on
 * in-memory pictures held by name, and Submit writes the camera target back to the renderer if a
 * command changed it. Load replaces the feature list with the one described in JSON.
 */
#include "engine/render/ScriptableRenderer.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/render/BlurService.h"
#include "engine/render/DualBlurRenderFeature.h"
#include "engine/ui/Material.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/UIGrabPassFeature.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Camera.h"

namespace engine {

// --- Render context ---

ScriptableRenderContext::ScriptableRenderContext(Renderer& renderer, const CameraData& camera,
                                                 ScriptableRenderer* recorder)
    : renderer_(renderer), camera_(camera), recorder_(recorder) {}

ScriptableRenderContext::~ScriptableRenderContext() = default;

std::shared_ptr<PixelImage> ScriptableRenderContext::Texture(const std::string& id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : it->second;
}

// Reads the frame from the renderer on the first use of the camera target and at most once per
// context. Later commands work on that same picture, so each sees what earlier ones wrote. The
// flag is set before the read, so a back end that keeps no frame is not asked again.
std::shared_ptr<PixelImage> ScriptableRenderContext::Source(const std::string& id) {
  if (id == kCameraTarget && !targetRead_) {
    targetRead_ = true;
    if (auto frame = renderer_.ReadFrame()) textures_[id] = frame;
  }
  return Texture(id);
}

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& cmd) {
  // Recorded before running, so a headless run still shows what was asked although its copies do
  // nothing.
  if (recorder_) recorder_->Record(cmd);
  for (const RenderCommand& c : cmd.commands) Run(c);
}

void ScriptableRenderContext::Run(const RenderCommand& c) {
  using K = RenderCommand::Kind;
  const bool pixels = !renderer_.headless();
  switch (c.kind) {
    case K::BeginSample:
    case K::EndSample:
      return;
    case K::GetTemporary: {
      // Headless the picture stays plain; it only has to have the right size.
      Color fill = pixels ? Color::Clear() : Color{0.2f, 0.2f, 0.2f, 1};
      // A name already in use gets a new picture in place of the old one.
      textures_[c.name] = std::make_shared<PixelImage>(std::max(1, c.width), std::max(1, c.height), fill);
      return;
    }
    case K::Release:
      textures_.erase(c.name);
      return;
    case K::Copy:
    case K::Blit: {
      if (!pixels) return;
      std::shared_ptr<PixelImage> src = Source(c.source);
      // A destination other than the camera target must have been made by GetTemporary before, or
      // the command does nothing.
      std::shared_ptr<PixelImage> dst = c.destination == kCameraTarget ? Source(c.destination) : Texture(c.destination);
      if (!src || !dst) return;
      // The destination decides the size: a 1080 x 2400 source blitted into 270 x 600 shrinks to a
      // quarter each way.
      std::shared_ptr<PixelImage> out = src->Resized(dst->width(), dst->height());
      if (c.kind == K::Blit) {
        if (c.material == Shader::kGrabBlur) {
          BlurService::BlurPass(*out, *dst, c.pass == 1);
          // BlurPass was given dst to write into, so dropping out keeps the copy below from
          // overwriting the result with the unblurred picture.
          out.reset();
        } else if (c.material == Shader::kDualBlur) {
          // Works on out itself, which the copy below then carries into dst.
          BlurService::Blur(*out, 1);
        }
      }
      if (out) std::copy(out->data(), out->data() + out->byteSize(), dst->data());
      dst->Touch();
      // Only marks the change; the renderer's frame is replaced in Submit, so several blits to the
      // target cost one write.
      if (c.destination == kCameraTarget) targetWritten_ = true;
      return;
    }
  }
}

void ScriptableRenderContext::Submit() {
  if (!targetWritten_) return;
  // Reset so that another Submit with no new writes does nothing.
  targetWritten_ = false;
  if (auto target = Texture(kCameraTarget)) renderer_.WriteFrame(*target);
}

// --- Renderer ---

ScriptableRenderer::ScriptableRenderer() = default;
ScriptableRenderer::~ScriptableRenderer() = default;

// Takes ownership and calls Create before the feature joins the list. The returned pointer
// survives later additions, since the list moves its owning pointers and not the features, but it
// dangles after ClearFeatures or Load.
ScriptableRendererFeature* ScriptableRenderer::AddFeature(std::unique_ptr<ScriptableRendererFeature> feature) {
  feature->Create();
  features_.push_back(std::move(feature));
  return features_.back().get();
}

void ScriptableRenderer::ClearFeatures() {
  // The queue holds bare pass pointers that may belong to the features, so it is emptied first.
  queue_.clear();
  features_.clear();
}

namespace {
// Leaves `into` as it was when the key is missing or has the wrong type, so callers set the
// default beforehand.
template <typename T>
void Read(const nlohmann::json& j, const char* key, T& into) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    into = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    Log::Error(fmt::format("Renderer data: \"{}\" has the wrong type; its default is kept", key));
  }
}
}  // namespace

void ScriptableRenderer::Load(const nlohmann::json& data) {
  // Clearing comes before the checks, so bad data leaves no features rather than the previous
  // ones.
  ClearFeatures();
  if (!data.is_object()) {
    Log::Error("Renderer data is not an object; no render feature is placed");
    return;
  }
  auto list = data.find("features");
  if (list == data.end()) return;
  if (!list->is_array()) {
    Log::Error("Renderer data: \"features\" is not a list; no render feature is placed");
    return;
  }
  for (const auto& f : *list) {
    // An entry that is no object or has no text type yields "", which ends in the unknown branch;
    // the rest of the list still loads.
    std::string type = f.is_object() && f.contains("type") && f["type"].is_string() ? f["type"].get<std::string>() : "";
    std::unique_ptr<ScriptableRendererFeature> feature;
    if (type == "UIGrabPassFeature") {
      auto g = std::make_unique<UIGrabPassFeature>();
      Read(f, "renderScale", g->settings.renderScale);
      Read(f, "uiCameraName", g->settings.uiCameraName);
      Read(f, "blurredMaterial", g->settings.blurredMaterial);
      Read(f, "m_PassLoop", g->settings.m_PassLoop);
      // The grab pass waits for a backdrop to switch it on.
      bool active = false;
      Read(f, "active", active);
      g->SetActive(active);
      feature = std::move(g);
    } else if (type == "DualBlurRenderFeature") {
      auto d = std::make_unique<DualBlurRenderFeature>();
      Read(f, "m_ProfilerTag", d->m_Setting.m_ProfilerTag);
      // The enum is read through an int that starts at the current event, so a missing key keeps
      // the default.
      int event = static_cast<int>(d->m_Setting.m_passEvent);
      Read(f, "m_passEvent", event);
      d->m_Setting.m_passEvent = static_cast<RenderPassEvent>(event);
      Read(f, "m_Downsample", d->m_Setting.m_Downsample);
      Read(f, "m_PassLoop", d->m_Setting.m_PassLoop);
      Read(f, "m_BlurIntensity", d->m_Setting.m_BlurIntensity);
      // Unlike the grab pass, this feature is on unless the data says otherwise.
      bool active = true;
      Read(f, "active", active);
      d->SetActive(active);
      feature = std::move(d);
    } else {
      Log::Error(fmt::format("Renderer data: a feature of unknown type \"{}\" is left out", type));
      continue;
    }
    Read(f, "name", feature->name);
    if (feature->name.empty()) feature->name = type;
    AddFeature(std::move(feature));
  }
}

void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
  if (pass) queue_.push_back(pass);
}

void ScriptableRenderer::Record(const CommandBuffer& cmd) {
  // Drops the oldest record at the limit, so a long run does not grow the list without end.
  if (executed_.size() >= kMaxExecuted) executed_.pop_front();
  executed_.push_back(cmd);
}

void ScriptableRenderer::RenderCameras(Renderer& renderer) {
  if (features_.empty()) return;
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (c && c->gameObject() && c->isActiveAndEnabled()) cams.push_back(c);
  // Lower depth renders first; cameras of equal depth keep their order in allCameras.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cams) {
    CameraData data;
    data.camera = c;
    data.name = c->gameObject()->name();
    data.cameraTargetDescriptor = {renderer.width(), renderer.height(), 24};
    RenderCamera(data, renderer);
  }
}

void ScriptableRenderer::RenderCamera(const CameraData& camera, Renderer& renderer) {
  // Drops passes queued outside this camera's collection, so none leaks in from elsewhere.
  queue_.clear();
  for (auto& f : features_)
    if (f->isActive()) Guard("render feature", nullptr, [&] { f->AddRenderPasses(*this, camera); });
  std::vector<ScriptableRenderPass*> passes;
  // Takes the passes out of queue_, so a pass that enqueues another while running does not alter
  // the list being walked.
  passes.swap(queue_);
  // Passes run by event value; equal events keep the order in which the features queued them.
  std::stable_sort(passes.begin(), passes.end(), [](ScriptableRenderPass* a, ScriptableRenderPass* b) {
    return static_cast<int>(a->renderPassEvent) < static_cast<int>(b->renderPassEvent);
  });
  ScriptableRenderContext context(renderer, camera, this);
  for (ScriptableRenderPass* p : passes) {
    Guard("render pass", nullptr, [&] {
      CommandBuffer setup("Setup");
      p->OnCameraSetup(&setup, camera);
      p->Configure(setup, camera.cameraTargetDescriptor);
      // Setup commands run before Execute, so textures the pass asks for there exist when it
      // draws.
      if (!setup.commands.empty()) context.ExecuteCommandBuffer(setup);
      p->Execute(context, camera);
    });
  }
  // Comes after all passes have executed, so later cameras read a frame that includes this one's
  // changes.
  context.Submit();
  // Cleanup waits for a second loop so that a temporary texture made by one pass can still be read
  // by a later one.
  for (ScriptableRenderPass* p : passes) {
    Guard("render pass", nullptr, [&] {
      CommandBuffer cleanup("Cleanup");
      p->OnCameraCleanup(&cleanup);
      if (!cleanup.commands.empty()) context.ExecuteCommandBuffer(cleanup);
    });
  }
}

}  // namespace engine
