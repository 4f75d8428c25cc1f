// The fixture scene of the battle drawing, booted headless: a camera canvas with the digit
// batch, the single-mesh numbers, the number and effect managers and a skeleton figure.
// What an ordinary hit, a critical hit and a hit effect hand to the renderer.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTestUtil.h"
#include "battle/DamageNumberMgr.h"
#include "battle/EffectMgr.h"
#include "battle/HitEffectBox.h"
#include "battle/MeshDamageNumbers.h"
#include "battle/WXDigitsCanvasBatch.h"
#include "core/EntityPoolMgr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/null/HeadlessRenderer.h"
#include "engine/render/Placeholder.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

using engine::GameObject;

namespace {

class BattleScene : public testing::Test {
 protected:
  BattleScene() {
    engine::Screen::SetSize(540, 1200);
    ok = h.Boot();
    h.Step();
    h.runtime().render().SetPaintHeadless(true);
  }
  const std::vector<engine::RecordedDraw>& Draws() {
    h.Step();
    return dynamic_cast<engine::HeadlessRenderer&>(engine::Renderer::Current()).draws();
  }
  // Draws of the strip (the batch and the single-mesh numbers share it).
  static size_t StripDraws(const std::vector<engine::RecordedDraw>& d) {
    return static_cast<size_t>(std::count_if(d.begin(), d.end(), [](auto& x) { return x.imageWidth == 144; }));
  }

  testing_support::Harness h{battletest::BattleOptions()};
  bool ok = false;
};

TEST_F(BattleScene, ItsManagersAreUpAndTheBatchIsReady) {
  ASSERT_TRUE(ok);
  WXDigitsCanvasBatch* batch = WXDigitsCanvasBatch::Instance.get();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->gameObject()->Path(), "Canvas/WXDigitsCanvasBatch");
  EXPECT_TRUE(batch->enabled());
  EXPECT_TRUE(batch->hasStorage());
  EXPECT_EQ(batch->alive, 0);  // the test emission is off
  EXPECT_EQ(MeshDamageNumbers::Instance()->gameObject()->Path(), "Canvas/MeshDamageNumbers");
  ASSERT_TRUE(DamageNumberMgr::Instance);
  ASSERT_TRUE(EffectMgr::Instance);
  EXPECT_EQ(EffectMgr::Instance->effectDic.size(), 2u);
}

TEST_F(BattleScene, AHitShowsItsNumberEffectAndCriticalAsTheRendererIsAskedTo) {
  ASSERT_TRUE(ok);
  GameObject* figure = GameObject::Find("Canvas/Figure");
  ASSERT_NE(figure, nullptr);
  auto* skeleton = figure->GetComponent<engine::SkeletonGraphic>();
  ASSERT_NE(skeleton, nullptr);
  size_t quiet = Draws().size();
  EXPECT_EQ(StripDraws(Draws()), 0u);

  // An ordinary hit, as the hit displays emit it: at the damage point through the main camera.
  engine::Vec3 at = figure->transform()->Find("damagePos")->position();
  WXDigitsCanvasBatch::EmitWorld(-1234, at, nullptr, 0xFFFFFFFFu, 60, 1.2f, 150.0f, 550.0f, 1300.0f, {});
  // A critical one beside it, and a hit effect at the effect point.
  DamageNumberMgr::Instance->CreateCritical(9999, at.x + 1, at.y);
  engine::Transform* effectPos = figure->transform()->Find("effectPos");
  GameObject* fx = EntityPoolMgr::Instance->Get("HitEffect", effectPos);
  if (!fx) fx = EffectMgr::Instance->AddEffect("HitEffect", effectPos);
  ASSERT_NE(fx, nullptr);
  fx->GetComponent<HitEffectBox>()->Init("1", "HitEffect");
  // The red flash of a hit.
  skeleton->skeleton()->SetColor({1, 0.6862745f, 0.61960787f, 1});

  const auto& d = Draws();
  EXPECT_EQ(StripDraws(d), 1u);  // five digits, one draw
  auto digits = std::find_if(d.begin(), d.end(), [](auto& x) { return x.imageWidth == 144; });
  EXPECT_EQ(digits->triangles, 10);
  EXPECT_GT(d.size(), quiet + 3);  // the number, the critical's text, the effect's figure
  // The figure's box shows the red tint.
  engine::Color base = engine::Placeholder::ColorFor(skeleton->FigureName());
  bool tinted = std::any_of(d.begin(), d.end(), [&](auto& x) {
    return x.imageId == 0 && !x.vertices.empty() && std::abs(x.vertices[0].color.g - base.g * 0.6862745f) < 1e-4 &&
           std::abs(x.vertices[0].color.r - base.r) < 1e-4;
  });
  EXPECT_TRUE(tinted);
  auto* text = DamageNumberMgr::Instance->gameObject()->GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), "-9999");

  // A second later the numbers and the effect are gone and parked; the figure stays.
  h.Run(1.5);
  const auto& after = Draws();
  EXPECT_EQ(StripDraws(after), 0u);
  EXPECT_EQ(after.size(), quiet);
  EXPECT_EQ(EntityPoolMgr::Instance->allPool["criticalNumber"].list.size(), 1u);
  EXPECT_EQ(EntityPoolMgr::Instance->allPool["HitEffect"].list.size(), 1u);
}

}  // namespace
