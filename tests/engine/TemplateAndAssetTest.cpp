/*
 * Exercises what the engine reads from disk, templates, plain assets, scenes and preferences, and
 * also its random draws. The asset tests start a harness on a fixture directory, load through the
 * current asset store or the scene manager, and step frames wherever an answer is due later. Loads
 * that fail are checked through collected error texts, the log, or an operation that stays
 * unfinished. The preference test works on its own temporary directory and needs no harness.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/assets/Instantiate.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/assets/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/Harness.h"

using engine::GameObject;
using testing_support::FixturePath;
using testing_support::Harness;

// The button in the template is bound to a method of the caption by data alone, so invoking the
// click has to find the method and pass it the stored text.
TEST(Templates, BindingCallsAMethodWithItsTextArgument) {
  Harness h({.assetsDir = FixturePath("engine")});
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("Templates/Greeter.prefab");
  ASSERT_TRUE(tmpl);
  GameObject* parent = GameObject::Create("Parent", nullptr, true);
  parent->rectTransform()->sizeDelta = {400, 300};
  std::vector<std::string> errors;
  GameObject* g = engine::Instantiate(*tmpl, parent, {.placement = engine::Placement::Stretch, .errors = &errors});
  ASSERT_NE(g, nullptr);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(g->rectTransform()->rect().width, 400);  // stretched to the parent
  auto* caption = g->FindChild("Caption")->GetComponent<engine::Text>();
  EXPECT_EQ(caption->text(), "hello");
  EXPECT_FLOAT_EQ(caption->fontSize, 30);
  g->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(caption->text(), "你好");
}

TEST(Templates, UnresolvedItemsAreReported) {
  Harness h({.assetsDir = FixturePath("engine")});
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("Templates/Broken.prefab");
  ASSERT_TRUE(tmpl);
  std::vector<std::string> errors;
  // Instantiation carries on after an item it cannot resolve, which is why one call yields three
  // messages, compared here in the order they were added.
  engine::Instantiate(*tmpl, nullptr, {.errors = &errors});
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("NoSuchComponent"), std::string::npos);
  EXPECT_NE(errors[1].find("noSuchField"), std::string::npos);
  EXPECT_NE(errors[2].find("Missing"), std::string::npos);
}

TEST(Templates, PlacementModes) {
  Harness h({.assetsDir = FixturePath("engine")});
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>("Templates/Greeter.prefab");
  GameObject* parent = GameObject::Create("Parent", nullptr, true);
  // The offset makes local and world positions differ, so the AtWorld check below would fail if
  // the position were applied relative to the parent.
  parent->transform()->SetLocalPosition({100, 100, 0});
  GameObject* keep = engine::Instantiate(*tmpl, parent);
  EXPECT_EQ(keep->rectTransform()->sizeDelta, (engine::Vec2{200, 80}));
  GameObject* at = engine::Instantiate(*tmpl, parent, {.placement = engine::Placement::AtWorld, .worldPosition = {5, 6, 0}});
  EXPECT_FLOAT_EQ(at->transform()->position().x, 5);
  EXPECT_FLOAT_EQ(at->transform()->position().y, 6);
  // This copies a live object and not the template; the copy keeps the plain name, with no suffix,
  // and brings its children along.
  GameObject* copy = engine::Instantiate(keep, parent);
  EXPECT_EQ(copy->name(), "Greeter");
  EXPECT_NE(copy->FindChild("Caption"), nullptr);
}

TEST(Assets, AsyncLoadsAnswerInALaterFrameAndMissingOnesNever) {
  Harness h({.assetsDir = FixturePath("engine")});
  int answered = 0, missing = 0;
  // The callback must not run inside LoadAsync; callers can count on their own code finishing
  // first. The answer comes with the next frame.
  engine::AssetStore::Current().LoadAsync("Templates/Greeter.prefab", [&](std::shared_ptr<engine::Asset> a) {
    ASSERT_TRUE(a);
    ++answered;
  });
  // For a missing address this callback is never called. The log line is the sign of failure,
  // written once even after 31 frames.
  engine::AssetStore::Current().LoadAsync("Templates/Nope.prefab", [&](std::shared_ptr<engine::Asset>) { ++missing; });
  EXPECT_EQ(answered, 0);
  h.Step();
  EXPECT_EQ(answered, 1);
  h.Step(1.0f / 60, 30);
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(h.log().Count("Asset not found: Templates/Nope.prefab"), 1u);
  EXPECT_EQ(engine::AssetStore::Current().LoadText("settings").has_value(), true);
}

TEST(Assets, AMissingAddressIsLookedUpAndLoggedOnceUntilANewRootCanHoldIt) {
  Harness h({.assetsDir = FixturePath("engine")});
  auto& store = engine::AssetStore::Current();
  // The miss is remembered, so five direct loads and one asynchronous load give a single log line.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store.LoadSync("Docs/late.txt"), nullptr);
  store.LoadAsync("Docs/late.txt", [](std::shared_ptr<engine::Asset>) {}, [] {});
  h.Step(1.0f / 60, 2);
  EXPECT_EQ(h.log().Count("Asset not found: Docs/late.txt"), 1u);

  // A root added later may hold it: the store looks again.
  auto root = std::filesystem::temp_directory_path() / ("asset-miss-" + std::to_string(::getpid()));
  // The process id in the path keeps test processes that run at the same time out of each other's
  // files.
  std::filesystem::create_directories(root / "Docs");
  std::ofstream(root / "Docs/late.txt") << "bytes";
  // Adding a root makes the store forget the earlier miss; otherwise the file just written would
  // stay hidden.
  store.AddRoot(root);
  auto found = store.LoadSync<engine::TextAsset>("Docs/late.txt");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->text, "bytes");
  std::filesystem::remove_all(root);
}

// With activation deferred, loading and switching are separate steps: isDone turns true once the
// scene is prepared, while the old scene stays until Activate and one more frame.
TEST(Scenes, DeferredActivation) {
  Harness h({.assetsDir = FixturePath("engine")});
  ASSERT_TRUE(h.Boot());
  auto op = engine::SceneManager::LoadSceneAsync("Scenes/Second.scene", false);
  int completions = 0;
  op->OnCompleted([&](engine::SceneLoadOp&) { ++completions; });
  EXPECT_FALSE(op->isDone());
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(completions, 1);
  h.Step(1.0f / 60, 5);
  EXPECT_NE(GameObject::Find("Canvas"), nullptr);  // prepared, not active
  // Objects of the prepared scene cannot be found by name yet.
  EXPECT_EQ(GameObject::Find("SecondRoot"), nullptr);
  op->Activate();
  h.Step();
  EXPECT_TRUE(op->isActivated());
  EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
  EXPECT_NE(GameObject::Find("SecondRoot"), nullptr);

  // A missing scene never finishes, even with activation requested, so waiting on isDone alone
  // would not end.
  auto missing = engine::SceneManager::LoadSceneAsync("Scenes/Nope.scene", true);
  h.Step(1.0f / 60, 5);
  EXPECT_FALSE(missing->isDone());
}

// For integers the first bound is included and the second is not, whichever is larger: (2, 5)
// gives 2 to 4 and (5, 2) gives 3 to 5. Equal bounds give that value, and floats may reach both
// ends.
TEST(RandomDraws, BoundsAndReversedBounds) {
  engine::Random::Seed(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = engine::Random::Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    int r = engine::Random::Range(5, 2);  // (2, 5]
    ASSERT_GT(r, 2);
    ASSERT_LE(r, 5);
    sawLow |= r == 3;
    sawHigh |= r == 5;
    float f = engine::Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
  }
  // Confirms that the reversed range reaches both its ends, 3 and 5, and does not just stay within
  // them.
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(engine::Random::Range(4, 4), 4);
  engine::Random::Seed(99);
  int a = engine::Random::Range(0, 1000000);
  engine::Random::Seed(99);
  EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

TEST(Preferences, SurviveACrashMidWrite) {
  testing_support::TempDir dir;
  auto file = dir.path() / "prefs.json";
  {
    // The inner scope destroys this object before the file is opened again, so the values below
    // can only come from disk.
    engine::Prefs p;
    p.Open(file);
    p.SetString("Android_id", "abc");
    p.SetInt("InstallTime", 42);
  }
  // A crash during the next write leaves a half-written temporary file behind.
  ASSERT_TRUE(engine::WriteFileAtomic(dir.path() / "other", "x"));
  { std::ofstream(file.string() + ".tmp") << "{\"Android_id\": \"tr"; }
  // Opening reads the real file and pays no attention to the broken temporary one beside it.
  engine::Prefs again;
  again.Open(file);
  EXPECT_EQ(again.GetString("Android_id"), "abc");
  EXPECT_EQ(again.GetInt("InstallTime"), 42);

  // A damaged file is kept aside and the preferences start empty.
  { std::ofstream(file) << "{not json"; }
  engine::LogCapture log;
  // The bad content is moved to a ".damaged" file and an error is logged, so the old bytes can
  // still be looked at.
  engine::Prefs damaged;
  damaged.Open(file);
  EXPECT_FALSE(damaged.HasKey("Android_id"));
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged"));
  EXPECT_TRUE(log.Contains("damaged", engine::LogLevel::Error));
}
