#pragma once
// The feature panels' registration: their component classes, one list per feature folder,
// and the hooks the data modules and the interface layer call into the main screen's mission
// bar. Called after RegisterUiLayer.
void RegisterPanelsLayer();
