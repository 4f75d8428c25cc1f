/*
 * MakePj counts the taps and Update times them; they share fdt, where 0 or less means that no
 * window is open.
 */
#include "ui/MakeMyProject.h"

#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(MakeMyProject, engine::Component) {
  type.Field("show", &MakeMyProject::show);
  type.Method("MakePj", &MakeMyProject::MakePj);
}

void MakeMyProject::MakePj() {
  ++itime;
  fdt = kWindow;
  // Nothing here hides the object again.
  if (itime >= kTaps && show) show->SetActive(true);
}

void MakeMyProject::Update() {
  if (fdt <= 0) return;
  fdt -= engine::Time::unscaledDeltaTime();
  if (fdt <= 0) itime = 0;
}
