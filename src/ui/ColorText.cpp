#include "ui/ColorText.h"

#include "engine/reflect/Fields.h"
#include "engine/ui/ColorUtility.h"

REGISTER_COMPONENT(ColorText, engine::Component) {
  type.Method("SetAdditiveColor", &ColorText::SetAdditiveColor);
}

namespace {
engine::Color Hex(const char* text) {
  engine::Color c;
  engine::ColorUtility::TryParseHtmlString(text, c);
  return c;
}
}  // namespace

void ColorText::InitColor() {
  if (inited_) return;
  inited_ = true;
  TXT = engine::Ref<engine::Text>(GetComponent<engine::Text>());
  originColor = TXT.IsLive() ? TXT->color : engine::Color::White();
  lackColor = Hex("#A30000");
  additiveColor = Hex("#5D9343");
  grayColor = Hex("#323437");
}

void ColorText::Apply(engine::Color c) {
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
