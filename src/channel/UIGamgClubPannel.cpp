/*
 * Shows the game club entry and the panel's enter button under one shared condition, and has the
 * platform show its club for as long as the panel exists.
 */
#include "channel/UIGamgClubPannel.h"

#include "core/PlatformMgr.h"
#include "data/Level.h"
#include "data/PlayerData.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"

REGISTER_COMPONENT_NAMED(corvane::UIGamgClubPannel, "UIGamgClubPannel", engine::Component) {
  type.Field("EnterBtn", &corvane::UIGamgClubPannel::EnterBtn);
}

REGISTER_COMPONENT_NAMED(corvane::UIGameClubBtn, "UIGameClubBtn", engine::Component) {
  type.Method("CheckBtn", &corvane::UIGameClubBtn::CheckBtn);
}

namespace corvane {

bool IsGameClubOffered() {
  // Passing exactly 4 levels isn't enough; the fifth opens the club.
  return PlatformMgr::Instance().IsShowGameClub() &&
         PlayerData::GetDataForId<Level>(DataEnum::Level).GetAllPassLevel() > 4;
}

void UIGamgClubPannel::Start() {
  // The result is kept so that OnDestroy hides the club only if Start showed it, even when the
  // condition has changed since.
  isShowClubBtn = IsGameClubOffered();
  if (EnterBtn) EnterBtn->SetActive(isShowClubBtn);
  if (isShowClubBtn) PlatformMgr::Instance().ShowGameClub(EnterBtn.get());
}

void UIGamgClubPannel::OnDestroy() {
  if (isShowClubBtn && PlatformMgr::HasInstance()) PlatformMgr::Instance().HideGameClub();
}

void UIGameClubBtn::CheckBtn() { gameObject()->SetActive(IsGameClubOffered()); }

}  // namespace corvane
