/*
 * Exercises WinLoadManager, which reads files of a data folder through HTTP-style requests and
 * also counts the uses of templates held by the asset store. The fixture creates the scene object
 * the manager lives on and fills the folder with sample files. A test then starts loads with
 * callbacks, calls Settle() to let them finish, and looks at what arrived. A failed load shows up
 * as a callback that never ran, so absence is checked as carefully as content.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/core/FakePlatform.h"
#include "core/AAManager.h"
#include "core/PlatformMgr.h"
#include "core/WinLoadManager.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

const std::string kPanel = "AddressResources/Prefabs/UI/Panel/UIDemoPanel.prefab";

// The platform scope is declared before the harness, so it is set up first and torn down last.
class WebLoader : public ::testing::Test {
 protected:
  WebLoader() : h(Options()) {
    engine::GameObject::Create("PlatformAddin");
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // load can read it.
    std::ofstream(h.dataDir() / "conf.json") << "{\"v\":1}";
    std::filesystem::copy_file(testing_support::FixturePath("platform/AddressResources/Texture/Icon/10001.png"),
                               h.dataDir() / "pic.png");
    std::ofstream(h.dataDir() / "fake.png") << "png-bytes";
  }
  static testing_support::HarnessOptions Options() {
    testing_support::HarnessOptions o;
    o.assetsDir = testing_support::FixturePath("platform");
    return o;
  }
  // Loads answer later, through callbacks, so their results may be read only after this. It steps
  // until no request is in flight, then two more frames.
  void Settle() {
    h.StepUntil([] { return engine::HttpClient::Shared().inFlight() == 0; });
    h.Step(1.0f / 60, 2);
  }
  FakePlatformScope platform;
  testing_support::Harness h;
};

// The fixture makes only the bare PlatformAddin object; Instance() answers a component on it, and
// the same one when asked again. The data path ends with a slash, so names can be appended
// directly.
TEST_F(WebLoader, LivesOnThePlatformSceneObject) {
  WinLoadManager* w = WinLoadManager::Instance();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->gameObject()->name(), "PlatformAddin");
  EXPECT_EQ(WinLoadManager::Instance(), w);
  EXPECT_EQ(WinLoadManager::GetDataPath(), h.dataDir().string() + "/");
}

TEST_F(WebLoader, ReadsFilesOfTheDataFolder) {
  // An optional keeps "never answered" apart from an empty text.
  std::optional<std::string> text;
  std::shared_ptr<engine::Texture> pic;
  std::shared_ptr<engine::Sprite> sprite;
  bool fake = false;
  WinLoadManager* w = WinLoadManager::Instance();
  w->LoadJson("conf.json", [&](const std::string& t) { text = t; });
  w->LoadTexture("pic.png", [&](std::shared_ptr<engine::Texture> t) { pic = t; });
  w->LoadSprite("pic.png", [&](std::shared_ptr<engine::Sprite> s) { sprite = s; });
  w->LoadTexture("fake.png", [&](auto) { fake = true; });
  Settle();
  EXPECT_EQ(text, std::optional<std::string>("{\"v\":1}"));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 4);
  ASSERT_TRUE(sprite);
  // The sprite covers the whole 4 x 2 picture with its pivot in the middle.
  EXPECT_EQ(sprite->rect, engine::Rect(0, 0, 4, 2));
  EXPECT_EQ(sprite->pivot, engine::Vec2(0.5f, 0.5f));
  EXPECT_FALSE(fake);  // not a picture
}

TEST_F(WebLoader, MissingFileLogsItsPathAndCallsNothing) {
  bool called = false;
  WinLoadManager::Instance()->LoadJson("none.json", [&](const std::string&) { called = true; });
  Settle();
  EXPECT_FALSE(called);
  EXPECT_TRUE(h.log().Contains("path:" + h.dataDir().string() + "/none.json No Find", engine::LogLevel::Debug));
}

// Names stay inside the data folder, and the address names exactly the file asked for.
TEST_F(WebLoader, NamesOutsideTheDataFolderAreRefused) {
  // Sits next to the data folder and really exists, so a read that wrongly got through would
  // deliver text and not merely fail as missing. The folder's own name is part of it to avoid
  // clashes.
  const fs::path outside = h.dataDir().parent_path() / ("outside-" + h.dataDir().filename().string() + ".json");
  std::ofstream(outside) << "{\"secret\":1}";
  // Characters with a meaning in an address: unescaped, # and ? would cut the name short and %41
  // would turn into A.
  std::ofstream(h.dataDir() / "a b#c?d%41.json") << "odd";
  // Names that climb out, are absolute, are empty or contain a null character are refused. The
  // null case passes its length, 11, because a plain C string would end at conf.json.
  struct Case {
    std::string name;
    bool read;
  } cases[] = {
      {"../" + outside.filename().string(), false},
      {"sub/../../" + outside.filename().string(), false},
      {"..", false},
      {outside.string(), false},
      {"", false},
      {std::string("conf.json\0x", 11), false},
      {"./conf.json", true},
      {"a b#c?d%41.json", true},
      {"..conf.json", false},  // no such file, but a plain name: asked for, not refused
  };
  WinLoadManager* w = WinLoadManager::Instance();
  std::map<std::string, std::string> got;
  engine::LogCapture log;
  for (auto& c : cases) w->LoadJson(c.name, [&got, n = c.name](const std::string& t) { got[n] = t; });
  Settle();
  for (auto& c : cases) {
    EXPECT_EQ(got.count(c.name), c.read ? 1u : 0u) << c.name;
    // Splits not reading into two outcomes: "..conf.json" merely starts with dots, so it is
    // requested and not found, and no refusal may be logged.
    bool plain = c.read || c.name == "..conf.json";
    EXPECT_EQ(log.Contains("refused the file name \"" + c.name + "\""), !plain) << c.name;
  }
  EXPECT_EQ(got["./conf.json"], "{\"v\":1}");
  EXPECT_EQ(got["a b#c?d%41.json"], "odd");
  std::filesystem::remove(outside);
}

TEST_F(WebLoader, AudioTypeByExtension) {
  using T = WinLoadManager::AudioType;
  // Only the all-lower and all-upper extensions count, so "c.Wav" is Unknown, as is "mp3" without
  // a dot.
  struct Case {
    const char* path;
    T type;
  } cases[] = {{"a.wav", T::WAV}, {"a.WAV", T::WAV}, {"b.mp3", T::MPEG}, {"b.MP3", T::MPEG},
               {"c.Wav", T::Unknown}, {"d.ogg", T::Unknown}, {"mp3", T::Unknown}};
  for (auto& c : cases) EXPECT_EQ(WinLoadManager::AudioTypeOf(c.path), c.type) << c.path;
}

TEST_F(WebLoader, AudioClipsOfTheirType) {
  std::filesystem::copy_file(testing_support::FixturePath("platform/AddressResources/SoundMuisc/coin.wav"),
                             h.dataDir() / "coin.wav");
  // The extension promises WAV but the bytes do not decode, so no callback is expected. An .ogg
  // has no known type and is handed over undecoded.
  std::ofstream(h.dataDir() / "bad.wav") << "not a wave file";
  std::ofstream(h.dataDir() / "tune.ogg") << "OggS";
  std::map<std::string, std::shared_ptr<engine::AudioClip>> got;
  for (const char* f : {"coin.wav", "bad.wav", "tune.ogg"})
    WinLoadManager::Instance()->LoadAudioClip(f, [&got, f](std::shared_ptr<engine::AudioClip> c) { got[f] = c; });
  Settle();
  ASSERT_TRUE(got["coin.wav"]);
  EXPECT_EQ(got["coin.wav"]->frequency, 8000);
  // Uses count() because got[...] would insert an empty entry.
  EXPECT_EQ(got.count("bad.wav"), 0u);
  ASSERT_TRUE(got["tune.ogg"]);  // no type: the bytes as they are
  EXPECT_EQ(got["tune.ogg"]->bytes, "OggS");
}

TEST_F(WebLoader, ReleaseGoesBackToTheStoreWithTheLastUse) {
  WinLoadManager* w = WinLoadManager::Instance();
  int answers = 0;
  // Two loads of one address share a cached handle with a use count of 2. The first release lowers
  // it to 1 and keeps the asset; the second removes both dictionary entries and the store lets go
  // of it.
  w->LoadTemplate(kPanel, [&](auto) { ++answers; });
  w->LoadTemplate(kPanel, [&](auto) { ++answers; });
  h.Step(1.0f / 60, 2);
  ASSERT_EQ(answers, 2);
  ASSERT_EQ(w->_handelCacheCntDic.at(kPanel), 2);
  ASSERT_TRUE(engine::AssetStore::Current().IsCached(kPanel));

  w->ReleaseHandeFromName(kPanel);
  EXPECT_EQ(w->_handelCacheCntDic.at(kPanel), 1);
  EXPECT_EQ(w->_handelCacheDic.count(kPanel), 1u);
  EXPECT_TRUE(engine::AssetStore::Current().IsCached(kPanel));  // still in use

  w->ReleaseHandeFromName(kPanel);
  EXPECT_EQ(w->_handelCacheCntDic.count(kPanel), 0u);
  EXPECT_EQ(w->_handelCacheDic.count(kPanel), 0u);
  EXPECT_FALSE(engine::AssetStore::Current().IsCached(kPanel));

  w->ReleaseHandeFromName(kPanel);  // nothing counted: nothing happens
  w->ReleaseHandeFromName("never/loaded");
  EXPECT_TRUE(w->_handelCacheDic.empty());
}

TEST_F(WebLoader, FacadeInTheWebModel) {
  auto& m = platform.mgr();
  m._curLoadModel = LOAD_MODEL::WIN;
  // The facade's instance is shared between tests. It is reset after the load model is set, and
  // again at the end so later tests do not inherit this one.
  AAManager::ResetInstance();
  std::shared_ptr<engine::Texture> tex;
  std::shared_ptr<engine::Sprite> sprite;
  m.LoadTexture("pic.png", [&](std::shared_ptr<engine::Texture> a) { tex = a; });
  m.LoadSprite("Icon/10001.png", [&](std::shared_ptr<engine::Sprite> a) { sprite = a; });
  Settle();
  ASSERT_TRUE(tex);
  // In this model a texture's address is its path in the data folder, while the sprite below keeps
  // its store address.
  EXPECT_EQ(tex->address, h.dataDir().string() + "/pic.png");
  ASSERT_TRUE(sprite);  // sprites always come from the store
  EXPECT_EQ(sprite->texture->address, "AddressResources/Texture/Icon/10001.png");
  AAManager::ResetInstance();
}

// Uses no fixture, so PlatformAddin does not exist and the answer is null.
TEST(WebLoaderAlone, NeedsThePlatformSceneObject) {
  testing_support::Harness h;
  EXPECT_EQ(WinLoadManager::Instance(), nullptr);
}

}  // namespace
