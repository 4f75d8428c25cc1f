// Loading and showing operations of GlobalFunc.
#include "core/GlobalFunc.h"

#include "core/PlatformMgr.h"

void GlobalFunc::Log(const std::string& log) { PlatformMgr::Instance()._CurSDKBass->Log(log); }
