// Shows the battle's drawing in a scene that has its pieces (tests/fixtures/battle has one):
// a digit batch, the number managers and a skeleton figure "Canvas/Figure".
//
//   wuxia-battle-preview [--stream] [the game's options: --assets DIR, --script FILE, ...]
//
// Once the scene is up it shows a still for a screenshot: "-12345" from the digit batch,
// standing at the world point (2.2, 5), and a critical "-9999" at (1.5, 2.5), then pauses the
// game (time scale 0) so the critical number keeps its first look; the batch's digits run on
// real time and stand still by their own settings. With --stream it hits the figure four times
// a second instead, as the fight's hit displays do: an ordinary number flying from the damage
// point, every fourth hit a critical one, a hit effect at the effect point and the red flash.
#include <iostream>
#include <string>
#include <vector>

#include "battle/DamageNumberMgr.h"
#include "battle/EffectMgr.h"
#include "battle/HitEffectBox.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "core/EntityPoolMgr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/host/Host.h"
#include "engine/platform/Random.h"
#include "engine/reflect/Layers.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

void Still() {
  WXDigitsCanvasBatch::EmitWorld(-12345, {2.2f, 5.0f, 0}, nullptr, WXDigitsCanvasBatch::kWhite, 120, 30, 0.0f, 0.0f,
                                 0.0f, 0.0f);
  DamageNumberMgr::Instance->CreateCritical(9999, 1.5f, 2.5f);
  engine::Time::SetTimeScale(0);
}

void Hit(int n) {
  engine::GameObject* figure = engine::GameObject::Find("Canvas/Figure");
  if (!figure) return;
  engine::Transform* damagePos = figure->transform()->Find("damagePos");
  engine::Transform* effectPos = figure->transform()->Find("effectPos");
  engine::Vec3 at = damagePos ? damagePos->position() : figure->transform()->position();
  int64_t damage = engine::Random::Range(800, 250000);
  if (n % 4 == 3) {
    DamageNumberMgr::Instance->CreateCritical(damage * 3, at.x, at.y);
  } else {
    WXDigitsCanvasBatch::EmitWorld(-damage, at, nullptr, WXDigitsCanvasBatch::kWhite, 60, 1.2f,
                                   static_cast<float>(engine::Random::Range(120, 200)),
                                   static_cast<float>(engine::Random::Range(500, 600)),
                                   static_cast<float>(engine::Random::Range(1200, 1500)), {});
  }
  if (effectPos && EffectMgr::Instance) {
    engine::GameObject* fx = EntityPoolMgr::Instance ? EntityPoolMgr::Instance->Get("HitEffect", effectPos) : nullptr;
    if (!fx) fx = EffectMgr::Instance->AddEffect("HitEffect", effectPos);
    if (auto* box = fx ? fx->GetComponent<HitEffectBox>() : nullptr) box->Init(std::to_string(n % 3 + 1), "HitEffect");
  }
  // The red flash; the stream below ends it 0.05 s later.
  if (auto* s = figure->GetComponent<engine::SkeletonGraphic>(); s && s->skeleton())
    s->skeleton()->SetColor({1, 0.6862745f, 0.61960787f, 1});
}

}  // namespace

int main(int argc, char** argv) {
  engine::RegisterLinkedLayers();
  std::vector<std::string> args;
  bool stream = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--stream") stream = true;
    else args.emplace_back(argv[i]);
  }
  engine::Options opt;
  std::string error;
  if (!engine::ParseOptions(args, opt, error)) {
    std::cerr << "wuxia-battle-preview: " << error << "\n[--stream] " << engine::UsageText();
    return 2;
  }
  engine::Runtime rt(opt);
  bool shown = false;
  int hits = 0;
  double nextHit = 0, flashEnd = -1;
  rt.world().AddSystem(engine::FramePhase::Completion, [&] {
    if (!WXDigitsCanvasBatch::Instance || !DamageNumberMgr::Instance) return;
    if (!stream) {
      if (!shown) Still();
      shown = true;
      return;
    }
    double now = engine::Time::unscaledTime();
    if (flashEnd >= 0 && now >= flashEnd) {
      if (auto* f = engine::GameObject::Find("Canvas/Figure"))
        if (auto* s = f->GetComponent<engine::SkeletonGraphic>(); s && s->skeleton()) s->skeleton()->SetColor({1, 1, 1, 1});
      flashEnd = -1;
    }
    if (now < nextHit) return;
    nextHit = now + 0.25;
    Hit(hits++);
    flashEnd = now + 0.05;
  });
  int rc = opt.headless ? engine::RunHeadless(rt) : engine::RunWindow(rt);
  if (rc == 0 && !stream && !shown) {
    std::cerr << "wuxia-battle-preview: the scene has no digit batch and number manager\n";
    return 1;
  }
  return rc;
}
