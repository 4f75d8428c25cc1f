#pragma once
#include <set>
#include <string>

#include "config/ContentCheck.h"

// Every guest level above the first needs reputation above 0 (guibin_cf.json): the guest bar
// divides by the next level's need.
ContentRule GuestLevelNeeds();

// With the main scene given: every non-empty target_path of the tutorial table (guid_cf.json)
// names an object of the main scene, or, for a path into a page of the main tab bar
// ("Canvas/RootPanel/MainPanel/TopLayer/NAME/..."), an object of that page's template
// "AddressResources/Prefabs/UI/Panel/NAME.prefab". Pages in `comingPages` may still lack their
// template; a path into one of those is passed over while the template is absent.
ContentRule TutorialTargetPaths(std::set<std::string> comingPages = {});
