#pragma once
// The invitation entry, panel and preview badge's component classes.
void RegisterInvitePanels();
