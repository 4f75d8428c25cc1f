#pragma once
// An image that shows the common atlas's sprite `icon_name` at its native size, and loads it
// again on every `FontIcon` bus event. It listens once, while it is enabled, so a pooled row
// that is enabled again and again still loads once per event.
#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

class FontIcon : public engine::Component {
 public:
  std::string icon_name;
  engine::Image* icon = nullptr;  // its own image

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Refresh(std::function<void()> finish = {});
  void SetFontIcon(const std::string& name, std::function<void()> finish = {});
  std::string GetIconPath() const;
  void OnLanguageChange(const std::string&, const std::string&, const std::string&);

 private:
  void StopListening();
  bool listening_ = false;
};
