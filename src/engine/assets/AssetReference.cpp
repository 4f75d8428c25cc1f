/*
 * Derives a short name from an asset address and builds the loaded template under a parent.
 */
#include "engine/assets/AssetReference.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Instantiate.h"
#include "engine/scene/GameObject.h"

namespace engine {

std::string AssetReference::identifier() const {
  // Without a slash, npos + 1 wraps to 0 and keeps the whole address. The first dot cuts:
  // "ui/Shop.panel.json" gives "Shop".
  std::string name = address.substr(address.find_last_of('/') + 1);
  auto dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void AssetReference::InstantiateAsync(GameObject* parent, std::function<void(GameObject*)> done,
                                      std::function<void()> failed) const {
  Ref<GameObject> where(parent);
  auto fail = [failed] {
    if (failed) failed();
  };
  AssetStore::Current().LoadAsync(
      address,
      [where, done, fail](std::shared_ptr<Asset> a) {
        auto tmpl = std::dynamic_pointer_cast<TemplateAsset>(a);
        // The parent may have been destroyed during the load; a null one fails here too.
        if (!tmpl || !where) return fail();
        GameObject* obj = Instantiate(*tmpl, where.get());
        if (!obj) return fail();
        if (done) done(obj);
      },
      fail);
}

}  // namespace engine
