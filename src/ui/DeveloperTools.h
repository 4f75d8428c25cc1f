#pragma once
// The developer tools of the interface layer: the developer panel, the attribute panel, the
// log console and the two small template components. One registration function for the
// layer's registration, and its reset.

void RegisterDeveloperTools();
void ResetDeveloperTools();
