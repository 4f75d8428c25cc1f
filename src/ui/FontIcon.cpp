/*
 * Keeps an image in step with a sprite name, reloading it when the component is enabled, when the
 * name changes and when the bus event arrives. listening_ pairs each subscription with one
 * removal, whichever of OnDisable and OnDestroy comes first.
 */
#include "ui/FontIcon.h"

#include "core/EventManager.h"
#include "core/GlobalFunc.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

REGISTER_COMPONENT(FontIcon, engine::Component) { type.Field("icon_name", &FontIcon::icon_name); }

void FontIcon::OnEnable() {
  if (!icon) icon = GetComponent<engine::Image>();
  if (!icon_name.empty()) Refresh();
  if (!listening_) {
    EventManager::Instance().AddEventListener(CV_EventType::FontIcon, this, &FontIcon::OnLanguageChange);
    listening_ = true;
  }
}

void FontIcon::OnDisable() { StopListening(); }
void FontIcon::OnDestroy() { StopListening(); }

void FontIcon::StopListening() {
  if (!listening_) return;
  EventManager::Instance().RemoveEventListener(CV_EventType::FontIcon, this, &FontIcon::OnLanguageChange);
  listening_ = false;
}

// The sprite address as the asset store spells atlas sprites.
std::string FontIcon::GetIconPath() const { return "Atlas/ui_common.spriteatlas[" + icon_name + "].sprite"; }

void FontIcon::Refresh(std::function<void()> finish) {
  // With no name or no image nothing is loaded, and `finish` is not called.
  if (icon_name.empty() || !icon) return;
  GlobalFunc::LoadSpriteToImage(GetIconPath(), icon, std::move(finish), false);
}

void FontIcon::SetFontIcon(const std::string& name, std::function<void()> finish) {
  icon_name = name;
  // The name may be set before the first OnEnable, so the image is looked up here as well.
  if (!icon) icon = GetComponent<engine::Image>();
  Refresh(std::move(finish));
}

void FontIcon::OnLanguageChange(const std::string&, const std::string&, const std::string&) { Refresh(); }
