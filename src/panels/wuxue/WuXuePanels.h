#pragma once
// The martial-arts page and the imprint panels: their component classes and the developer
// tools' hooks into the page.
void RegisterWuXuePanels();
void ResetWuXuePanels();
