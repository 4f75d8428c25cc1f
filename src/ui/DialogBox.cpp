#include "ui/DialogBox.h"

#include "engine/anim/UiTweens.h"
#include "engine/reflect/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

REGISTER_COMPONENT(DialogBox, engine::Component) { type.Field("txtDialog", &DialogBox::txtDialog); }

void DialogBox::FadeTo(float alpha) {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) return;
  // One fade at a time: a Show during the fade-out of a Hide wins, and the other way round.
  fade_.Kill(false);
  fade_ = engine::tween::Fade(group, alpha, kFadeSeconds);
}

void DialogBox::Show(const std::string& say) {
  FadeTo(1);
  if (txtDialog.IsLive()) txtDialog->SetText(say);
}

void DialogBox::Show(const std::string& say, float waitHideTime) {
  hideTimer = waitHideTime;
  Show(say);
}

void DialogBox::Hide() { FadeTo(0); }

void DialogBox::Update() {
  if (hideTimer <= 0) return;
  hideTimer -= engine::Time::deltaTime();
  if (hideTimer <= 0) Hide();
}
