// The shipped content, checked against the classes of every layer of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "support/Harness.h"

using testing_support::Harness;

// Every template and scene we ship must build without an unresolved field, reference or binding.
TEST(Templates, EveryShippedTemplateAndSceneInstantiates) {
  Harness h;
  int checked = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(h.runtime().assetsDir())) {
    auto ext = entry.path().extension();
    if (ext != ".prefab" && ext != ".scene") continue;
    std::string address = std::filesystem::relative(entry.path(), h.runtime().assetsDir()).string();
    auto asset = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(address);
    ASSERT_TRUE(asset) << address;
    std::vector<std::string> errors;
    if (ext == ".scene")
      h.world().ReplaceScene([&] { engine::BuildScene(*asset, &errors); });
    else
      engine::Instantiate(*asset, nullptr, {.errors = &errors});
    for (auto& e : errors) ADD_FAILURE() << address << ": " << e;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}
