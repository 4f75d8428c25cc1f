#pragma once
// The recharge panel, its rows and groups, the ingot shop's detail and tip panels and the
// main screen's ingot button.
void RegisterRechargePanels();
