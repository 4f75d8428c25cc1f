/*
 * Takes the text's starting colour once, then lets each setter pick one of the stored colours.
 * Every public setter runs InitColor first, so a call before waking works like one after it.
 */
#include "ui/ColorText.h"

#include "core/GlobalFunc.h"
#include "engine/reflect/Fields.h"
#include "ui/ItemCardText.h"

REGISTER_COMPONENT(ColorText, engine::Component) {
  type.Method("SetAdditiveColor", &ColorText::SetAdditiveColor);
}

void ColorText::InitColor() {
  // A second run would take an already changed colour for the starting one, and the way back from
  // red or grey would be lost.
  if (inited_) return;
  inited_ = true;
  TXT = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  originColor = TXT.IsLive() ? TXT->color : engine::Color::White();
  lackColor = item_card::Hex(GlobalFunc::GetDeficientColor());
  additiveColor = item_card::Hex(GlobalFunc::GetAdditiveColor());
  grayColor = item_card::Hex("#323437");
}

void ColorText::Apply(engine::Color c) {
  // Without a live text the colour calls do nothing.
  if (TXT.IsLive()) TXT->SetColor(c);
}

void ColorText::SetNumberColor(bool isEnough) {
  InitColor();
  Apply(isEnough ? originColor : lackColor);
  // The colour shows in this frame's drawing, not after the next layout pass.
  if (TXT.IsLive()) TXT->ForceMeshUpdate();
}

void ColorText::SetAdditiveColor() {
  InitColor();
  Apply(additiveColor);
}

void ColorText::SetBtnTextGray(bool isGray) {
  InitColor();
  Apply(isGray ? grayColor : originColor);
}

void ColorText::SetNameQualityColor(EQuality) {
  InitColor();
  Apply(engine::Color(0, 0, 0, 1));
}

void ColorText::SetBtnText(const std::string& txt) {
  InitColor();
  if (TXT.IsLive()) TXT->SetText(txt);
}
