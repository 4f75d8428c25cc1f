#pragma once
// The common dialogs, the speech bubble and the advert, share and purchase buttons, with the
// hooks through which the core opens the confirm dialog and the battle speaks; registered by
// the interface layer.
void RegisterDialogWidgets();
void ResetDialogWidgets();
