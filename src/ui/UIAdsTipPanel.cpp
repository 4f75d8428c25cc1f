/*
 * Fills in a prompt and runs one of two actions given by its opener. Init sets the texts, passes
 * the placement names to the embedded UIAdsButton and stores both actions, so it has to come
 * before any click. After that, OnCancelClick or OnAdsFinish runs its action and closes the
 * prompt.
 */
#include "ui/UIAdsTipPanel.h"

#include "config/HelperMgr.h"
#include "engine/reflect/Fields.h"
#include "ui/DelayDelete.h"

REGISTER_COMPONENT(UIAdsTipPanel, engine::Component) {
  type.Field("txtTitle", &UIAdsTipPanel::txtTitle);
  type.Field("txtContent", &UIAdsTipPanel::txtContent);
  type.Field("txtCancel", &UIAdsTipPanel::txtCancel);
  type.Field("txtAdsBtn", &UIAdsTipPanel::txtAdsBtn);
  type.Field("ads", &UIAdsTipPanel::ads);
  type.Method("OnCancelClick", &UIAdsTipPanel::OnCancelClick);
  type.Method("OnAdsFinish", &UIAdsTipPanel::OnAdsFinish);
}

namespace {
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text.IsLive()) text->SetText(value);
}
// An empty text stands for the default from the language table, so an empty title shows the entry
// "tip". The content has no such default and is shown as given.
std::string OrKey(const std::string& text, const char* key) { return text.empty() ? HelperMgr::GetLang1(key) : text; }
}  // namespace

void UIAdsTipPanel::Init(const std::string& content, const std::string& adsName, const std::string& adsExName,
                         const std::string& title, const std::string& cancelBtn, const std::string& adsBtn,
                         std::function<void()> cancelCallback_, std::function<void()> adsFinish_) {
  SetText(txtTitle, OrKey(title, "tip"));
  SetText(txtContent, content);
  SetText(txtCancel, OrKey(cancelBtn, "abandon"));
  SetText(txtAdsBtn, OrKey(adsBtn, "confirm"));
  // The button reads these names when it is clicked. With an empty `adsName` it can still spend a
  // card but starts no advert.
  if (ads.IsLive()) ads->SetAdsArgs(adsName, adsExName);
  cancelCallback = std::move(cancelCallback_);
  adsFinish = std::move(adsFinish_);
}

void UIAdsTipPanel::OnCancelClick() {
  // While the closing animation plays the prompt answers no further cancel.
  if (closing_) return;
  // Set before the action runs, so an action that leads back here returns at once.
  closing_ = true;
  if (cancelCallback) cancelCallback();
  // Enabling DelayDelete starts the delayed closing; a prompt without that component is destroyed
  // directly.
  if (auto* close = GetComponent<DelayDelete>()) close->SetEnabled(true);
  else engine::GameObject::Destroy(gameObject());
}

void UIAdsTipPanel::OnAdsFinish() {
  // Runs before Destroy because the action is stored in the prompt itself. Either action may be
  // empty.
  if (adsFinish) adsFinish();
  engine::GameObject::Destroy(gameObject());
}
