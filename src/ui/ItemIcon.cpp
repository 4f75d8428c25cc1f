/*
 * Shows an item's picture on the Image of its object: Refresh loads it through LoadPicture, fits
 * its width once it is on, and sets the turn without waiting for the load.
 */
#include "ui/ItemIcon.h"

#include "config/CurrencyHelper.h"
#include "config/EquipmentHelper.h"
#include "config/HelperMgr.h"
#include "core/GlobalFunc.h"
#include "engine/assets/AssetStore.h"
#include "engine/reflect/Fields.h"
#include "engine/ui/Sprite.h"

REGISTER_COMPONENT(ItemIcon, engine::Component) {}

void ItemIcon::LoadPicture(const std::string& texPath, engine::Image* image, std::function<void()> done) {
  if (!image) return;
  const std::string address = "AddressResources/Texture/" + texPath;
  // A picture that cannot be resolved ends within this call, so done may run before LoadPicture
  // returns.
  if (engine::AssetStore::Exists() && !engine::AssetStore::Current().Resolve(address)) {
    image->SetSprite(engine::Sprite::Placeholder(texPath));
    image->SetNativeSize();
    if (done) done();
    return;
  }
  GlobalFunc::LoadTextureToImage(texPath, image, std::move(done), true);
}

engine::Image* ItemIcon::Image() {
  if (!imgIcon.IsLive()) imgIcon = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  return imgIcon.get();
}

void ItemIcon::Refresh(int itemId, float limitWidth) {
  const CurrencyHelper& items = HelperMgr::Get<CurrencyHelper>();
  engine::Image* image = Image();
  if (!image) return;
  engine::Ref<engine::Image> ref(image);
  // The load can outlive the icon, so the callback holds a Ref to the image and does not touch
  // this.
  LoadPicture(items.GetIconPath(itemId), image, [ref, limitWidth] {
    if (!ref.IsLive() || limitWidth <= 0) return;
    const float width = ref->rectTransform()->size().x;
    if (width <= 0) return;
    // A limit of 100 scales a 200 wide picture by 0.5 and a 50 wide one by 2.
    const float s = limitWidth / width;
    ref->transform()->SetLocalScale({s, s, 1});
  });
  bool weapon = false;
  if (items.GetItemType(itemId) == EBagItemType::Equipment) {
    const int equip = items.GetReferEquipId(itemId);
    weapon = equip > 0 && HelperMgr::Get<EquipmentHelper>().GetEquipType(equip) == EEquipType::Weapon;
  }
  // Zero is written too, so a reused icon loses a weapon's turn.
  transform()->SetLocalRotationZ(weapon ? kWeaponTurn : 0.0f);
}

void ItemIcon::ZeroSize() {
  if (engine::Image* image = Image()) image->rectTransform()->sizeDelta = {0, 0};
}
