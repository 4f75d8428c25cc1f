#pragma once
// One row of the store panel: a piece with its name, its first description (an equipment's
// provided value with its star bonus), the worn and stored marks and the store or take-out
// button.
#include <memory>

#include "data/Currency.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class UIItem;
class UILingLongSaveItemPanel;

class UILingLongSaveItem : public engine::Component {
 public:
  engine::Ref<UIItem> uiItem;
  engine::Ref<engine::GameObject> btnSave;
  engine::Ref<engine::GameObject> btnGet;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtDesc1;
  engine::Ref<engine::GameObject> wearFlag;
  engine::Ref<engine::GameObject> saveFlag;
  std::shared_ptr<CurrencyItem> data;
  engine::Ref<UILingLongSaveItemPanel> owner;
  bool wearWeapon = false;
  bool wearHuJia = false;

  void Init(const std::shared_ptr<CurrencyItem>& data_);
  void Refresh();
  void SetState(bool isSave);
  void SetNewData(const std::shared_ptr<CurrencyItem>& data_);
  void SetOwner(UILingLongSaveItemPanel* owner_);
  void OnSaveClick();
  void OnGetOutClick();
  void UnloadEquipAndSaveItem();

 private:
  // Sets the weapon and armour marks; true when the piece is the one worn now.
  bool ComputeWear();
};
