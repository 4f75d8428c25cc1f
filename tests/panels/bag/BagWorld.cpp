#include "BagWorld.h"

#include <stdexcept>

#include "config/ConfigHooks.h"
#include "core/GameHooks.h"
#include "data/DataHooks.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneManager.h"
#include "engine/scene/Transform.h"
#include "support/config/ConfigFixture.h"

namespace bag_test {

namespace {
testing_support::HarnessOptions Options() {
  testing_support::HarnessOptions o;
  o.assetsDir = testing_support::FixturePath("panels/bag");
  return o;
}
}  // namespace

BagWorld::BagWorld() : h(Options()) {
  // The page's templates and the shared widgets are the shipped ones.
  engine::AssetStore::Current().AddRoot(WUXIA_ASSETS_DIR);
  auto tables = testing_support::FixtureTables("data/tables");
  for (auto& [file, text] : testing_support::FixtureTables("panels/bag/tables")) tables[file] = text;
  if (!testing_support::LoadConfigTables(tables)) throw std::runtime_error("The bag fixture tables did not load");
  PlayerData::ResetInstance();
  PlayerData::Instance().CtorLastCheck();
  GameHooks::GetAttributeValue.Install([this](int attribute) -> int64_t {
    auto it = attributes.find(static_cast<EAttribute>(attribute));
    return it == attributes.end() ? 0 : it->second;
  });
  engine::SceneManager::LoadSceneNow("AddressResources/Scenes/BagMain.scene");
  toasts = std::make_unique<testing_support::ToastRecorder>();
  h.Step(kFrame, 2);
}

BagWorld::~BagWorld() {
  toasts.reset();
  GameHooks::GetAttributeValue.Reset();
  PlayerData::ResetInstance();
  DataHooks::Reset();
  ConfigHooks::Reset();
}

engine::GameObject* BagWorld::Child(engine::GameObject* root, const std::string& path) {
  if (!root) return nullptr;
  engine::Transform* t = root->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void BagWorld::SetSilver(int64_t amount) {
  purse().SubValue(CurrencyEnum::YinLiang, purse().GetValue(CurrencyEnum::YinLiang), false);
  if (amount > 0) purse().AddValue(CurrencyEnum::YinLiang, mpz_class(static_cast<long>(amount)), false);
}

int BagWorld::AddPiece(int itemId) { return purse().AddValue(itemId, 1, false); }

engine::GameObject* BagWorld::Make(const std::string& address) {
  auto tmpl = engine::AssetStore::Current().LoadSync<engine::TemplateAsset>(address);
  if (!tmpl) return nullptr;
  engine::GameObject* g = engine::Instantiate(*tmpl, Obj("Canvas"));
  h.Step(kFrame, 2);
  return g;
}

}  // namespace bag_test
