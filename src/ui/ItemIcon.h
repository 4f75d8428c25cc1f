#pragma once
// An item's picture on an image, optionally scaled down to a width; a weapon's picture is
// turned as the item cells turn it.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class ItemIcon : public engine::Component {
 public:
  // The turn of a weapon's picture, in degrees about the view axis.
  static constexpr float kWeaponTurn = -30.0f;

  engine::Ref<engine::Image> imgIcon;

  void Refresh(int itemId, float limitWidth);
  void ZeroSize();

  // A picture of the texture folder on an image at its native size. A picture that is not
  // there at all shows at once as a placeholder named by its address; a load that fails
  // otherwise leaves the image as it was. `done` runs when a picture (or placeholder) is on.
  static void LoadPicture(const std::string& texPath, engine::Image* image, std::function<void()> done);

 private:
  engine::Image* Image();
};
