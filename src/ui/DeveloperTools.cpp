#include "ui/DeveloperTools.h"

#include "core/GameHooks.h"
#include "core/GlobalFunc.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/GM.h"
#include "ui/GMAttributePanel.h"
#include "ui/GetPassStr.h"
#include "ui/MakeMyProject.h"
#include "ui/NorrowViewConsole.h"

namespace {
constexpr const char* kPanelTemplate = "Tools/GM";
// The console's template: loaded as a scene root, so the console outlives scene loads.
constexpr const char* kConsoleTemplate = "Tools/NorrowViewConsole";
}  // namespace

void RegisterDeveloperTools() {
  engine::RegisterComponents<GM, GMAttributePanel, NorrowViewConsole, MakeMyProject, GetPassStr>();

  GameHooks::LoadDeveloperTools.Install([](engine::GameObject* canvas) {
    if (!canvas) return;
    GlobalFunc::LoadTemplate(kPanelTemplate, canvas, [](engine::GameObject* gm) { gm->SetName("GM"); });
    // One console for the whole run: a later entry into the main scene keeps the one that
    // holds the run's messages so far.
    if (NorrowViewConsole::Instance) return;
    GlobalFunc::LoadTemplate(kConsoleTemplate, nullptr, nullptr);
  });
}

void ResetDeveloperTools() {
  GameHooks::LoadDeveloperTools.Reset();
  NorrowViewConsole::Instance = {};
}
