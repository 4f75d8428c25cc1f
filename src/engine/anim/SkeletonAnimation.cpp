#include "engine/anim/SkeletonAnimation.h"

#include "engine/platform/Log.h"
#include "engine/reflect/Fields.h"
#include "engine/render/Placeholder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/DrawList.h"

namespace engine {

// Keeps an existing state unless told to overwrite, so the call from Awake does not undo an
// earlier set-up by code.
void SkeletonPlayer::Initialize(bool overwrite) {
  if (state_ && !overwrite) return;
  // Dropped before the data check, so overwriting with no data leaves the player empty instead of
  // playing the old clip.
  skeleton_.reset();
  state_.reset();
  if (!skeletonDataAsset) return;
  skeleton_ = std::make_shared<Skeleton>(skeletonDataAsset);
  state_ = std::make_shared<AnimationState>(skeletonDataAsset);
  if (!initialSkinName.empty()) {
    // A skin that throws is logged and the starting clip below is still tried, so one bad name
    // does not cost the other.
    try {
      skeleton_->SetSkin(initialSkinName);
    } catch (const std::exception& e) {
      Log::Error("Skeleton at " + SkeletonWhere() + ": " + e.what());
    }
  }
  if (!startingAnimation.empty()) {
    try {
      state_->SetAnimation(0, startingAnimation, startingLoop);
    } catch (const std::exception& e) {
      Log::Error("Skeleton at " + SkeletonWhere() + ": " + e.what());
    }
  }
  // Applied once here, so the skeleton takes on the state without waiting for the first step.
  state_->Apply(*skeleton_);
}

void SkeletonPlayer::AnimationStep(float dt, float) {
  // Copies: a handler may destroy this component's object or re-initialise it.
  std::shared_ptr<AnimationState> state = state_;
  std::shared_ptr<Skeleton> skeleton = skeleton_;
  if (!state) return;
  state->Update(dt * timeScale);
  state->Apply(*skeleton);
}

namespace {
std::string PathOf(const Component* c) { return c->gameObject() ? c->gameObject()->Path() : std::string("?"); }

void Leave(Component* c) {
  if (auto* sys = AnimationSystem::Find()) sys->Leave(c);
}
}  // namespace

void SkeletonAnimation::OnEnable() { AnimationSystem::Current().Join(this, this); }
void SkeletonAnimation::OnDisable() { Leave(this); }
std::string SkeletonAnimation::SkeletonWhere() const { return PathOf(this); }

void SkeletonGraphic::OnEnable() { AnimationSystem::Current().Join(this, this); }
void SkeletonGraphic::OnDisable() { Leave(this); }
std::string SkeletonGraphic::SkeletonWhere() const { return PathOf(this); }

bool SkeletonGraphic::FigureVisible() const {
  const SkeletonData* data = skeletonData();
  if (!data || !data->hideEndedOneShot || !animationState()) return true;
  const TrackEntry* e = animationState()->GetCurrent(0);
  // Hides the figure only for a finished one-shot on track 0; an empty track or a looping clip
  // keeps it visible.
  return !(e && !e->loop() && e->IsComplete());
}

std::string SkeletonGraphic::FigureName() const {
  const SkeletonData* data = skeletonData();
  std::string name = data ? data->address : std::string("skeleton");
  // With address "a.skel.json" and skin "red" the name is "a.skel.json#red", so skins of one
  // skeleton differ in name.
  if (const Skeleton* s = skeleton(); s && !s->shownSkin().empty()) name += "#" + s->shownSkin();
  return name;
}

std::string SkeletonGraphic::FigureLabel() const {
  const SkeletonData* data = skeletonData();
  std::string label = data ? Placeholder::Label(data->address) : std::string("skeleton");
  if (const Skeleton* s = skeleton(); s && !s->shownSkin().empty() && s->shownSkin() != "default")
    label += " " + s->shownSkin();
  if (const AnimationState* st = animationState())
    if (const TrackEntry* e = st->GetCurrent(0)) label += " " + e->animationName();
  return label;
}

Color SkeletonGraphic::FigureTint() const {
  Color tint = color;
  // Channels multiply, alpha included: an element at alpha 0.5 with a skeleton at 0.5 gives 0.25.
  if (const Skeleton* s = skeleton()) tint = {tint.r * s->color.r, tint.g * s->color.g, tint.b * s->color.b, tint.a * s->color.a};
  return tint;
}

void SkeletonGraphic::AddDrawItems(DrawList& out) {
  if (!FigureVisible()) return;
  drawnName_ = FigureName();
  drawnLabel_ = FigureLabel();
  out.AddMissingArt(drawnName_, rectTransform()->rect(), out.Faded(FigureTint()), nullptr, drawnLabel_);
}

// These fields live in SkeletonPlayer but are registered per component, so a new shared field has
// to go into both lists.
REGISTER_COMPONENT(SkeletonAnimation, Component) {
  type.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset);
  type.Field("initialSkinName", &SkeletonAnimation::initialSkinName);
  type.Field("startingAnimation", &SkeletonAnimation::startingAnimation);
  type.Field("startingLoop", &SkeletonAnimation::startingLoop);
  type.Field("timeScale", &SkeletonAnimation::timeScale);
}

REGISTER_COMPONENT(SkeletonGraphic, MaskableGraphic) {
  type.Field("skeletonDataAsset", &SkeletonGraphic::skeletonDataAsset);
  type.Field("initialSkinName", &SkeletonGraphic::initialSkinName);
  type.Field("startingAnimation", &SkeletonGraphic::startingAnimation);
  type.Field("startingLoop", &SkeletonGraphic::startingLoop);
  type.Field("timeScale", &SkeletonGraphic::timeScale);
}

}  // namespace engine
