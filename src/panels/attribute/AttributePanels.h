#pragma once
// The attribute panel, the talent list and the artifact views, registered by the panels layer.
void RegisterAttributePanels();
