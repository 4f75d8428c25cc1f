/*
 * Drives the asset loader through the platform manager and checks when callbacks answer, which
 * address each kind of request turns into, and what the cache and its counts hold afterwards. A
 * test issues loads, then advances frames with h.Step, because a load that is not cached answers
 * in a later step. The loader is a singleton that outlives a test, so the fixture resets it before
 * and after, and the tests read its dictionaries directly.
 */
#include <gtest/gtest.h>

#include "support/core/FakePlatform.h"
#include "core/AAManager.h"
#include "core/PlatformMgr.h"
#include "support/Harness.h"

namespace {

class AssetLoader : public ::testing::Test {
 protected:
  // The body runs after platform and h are built, and the destructor body runs before they go, so
  // both resets happen while the two are alive.
  AssetLoader() : h(Options()) { AAManager::ResetInstance(); }
  ~AssetLoader() override { AAManager::ResetInstance(); }
  static testing_support::HarnessOptions Options() {
    testing_support::HarnessOptions o;
    o.assetsDir = testing_support::FixturePath("platform");
    return o;
  }
  AAManager& loader() { return AAManager::Instance(); }
  FakePlatformScope platform;
  testing_support::Harness h;
};

TEST_F(AssetLoader, FirstLoadIsAsynchronousTheNextSynchronous) {
  std::shared_ptr<engine::Asset> first, second;
  platform.mgr().LoadTexture("Icon/10001.png", [&](std::shared_ptr<engine::Asset> a) { first = a; });
  EXPECT_FALSE(first);
  h.Step();
  h.Step();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->address, "AddressResources/Texture/Icon/10001.png");
  platform.mgr().LoadTexture("Icon/10001.png", [&](std::shared_ptr<engine::Asset> a) { second = a; });
  ASSERT_TRUE(second);  // answered inside the call
  EXPECT_EQ(second, first);
  // Two answers but a count of 1: the load served from the cache did not raise it.
  EXPECT_EQ(loader()._handelCacheCntDic.at("AddressResources/Texture/Icon/10001.png"), 1);
}

TEST_F(AssetLoader, AddressesOfEachKind) {
  std::vector<std::string> got;
  auto keep = [&](std::shared_ptr<engine::Asset> a) { got.push_back(a->address); };
  auto& m = platform.mgr();
  // Sprites get the prefix "AddressResources/Texture/", audio clips only "AddressResources/", and
  // templates are asked for by their full address.
  m.LoadSprite("Atlas/ui_common.spriteatlas/anniu-hui.png", keep);
  m.LoadAudioClip("SoundMuisc/coin.wav", keep);
  m.LoadTemplate("AddressResources/Prefabs/UI/Panel/UIDemoPanel.prefab",
                 [&](std::shared_ptr<engine::TemplateAsset> t) { got.push_back(t->address); });
  h.Step(1.0f / 60, 2);
  // Sorted so the comparison does not depend on the order in which the loads finish.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"AddressResources/Prefabs/UI/Panel/UIDemoPanel.prefab",
                                           "AddressResources/SoundMuisc/coin.wav",
                                           "AddressResources/Texture/Atlas/ui_common.spriteatlas/anniu-hui.png"}));
}

TEST_F(AssetLoader, TwoLoadsInOneFrameBothAnswerAndCountTwo) {
  const std::string address = "AddressResources/Prefabs/UI/Panel/UIDemoPanel.prefab";
  int answers = 0;
  platform.mgr().LoadTemplate(address, [&](auto) { ++answers; });
  platform.mgr().LoadTemplate(address, [&](auto) { ++answers; });
  h.Step(1.0f / 60, 2);
  EXPECT_EQ(answers, 2);
  EXPECT_EQ(loader()._handelCacheCntDic.at(address), 2);
  // Both requests share a single cache entry; only the count tells them apart.
  EXPECT_EQ(loader()._handelCacheDic.size(), 1u);
}

TEST_F(AssetLoader, MissingAddressNeverAnswersAndLeavesNoEntry) {
  int answers = 0;
  platform.mgr().LoadTexture("Icon/none.png", [&](auto) { ++answers; });
  platform.mgr().LoadTemplate("AddressResources/Prefabs/Nothing.prefab", [&](auto) { ++answers; });
  // Five frames are more than the two a successful load gets above, so silence here is not a load
  // still under way.
  h.Step(1.0f / 60, 5);
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(loader()._handelCacheDic.empty());
  EXPECT_TRUE(loader()._handelCacheCntDic.empty());
}

// The address itself exists, as the first test loads it as a texture. Asking for it as a template
// must end without an answer.
TEST_F(AssetLoader, TextureAtATemplateAddressIsAFailedTemplateLoad) {
  int answers = 0;
  platform.mgr().LoadTemplate("AddressResources/Texture/Icon/10001.png", [&](auto) { ++answers; });
  h.Step(1.0f / 60, 3);
  EXPECT_EQ(answers, 0);
}

TEST_F(AssetLoader, WebModelLoadsNothingThroughTheStoreLoader) {
  // Sprites always come from the store loader, whatever the model.
  platform.mgr()._curLoadModel = static_cast<LOAD_MODEL>(7);
  int answers = 0;
  platform.mgr().LoadTexture("Icon/10001.png", [&](auto) { ++answers; });
  platform.mgr().LoadSprite("Icon/10001.png", [&](auto) { ++answers; });
  h.Step(1.0f / 60, 3);
  EXPECT_EQ(answers, 1);
}

}  // namespace
