#pragma once
// The platform-feature panels of the channel layer: compensation, side-bar and home-screen
// rewards, game club, announcement and its notices.
namespace corvane {

void RegisterPlatformPanels();
// The process state they keep (the seen-announcement counter).
void ResetPlatformPanels();

}  // namespace corvane
