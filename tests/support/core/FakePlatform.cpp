#include "support/core/FakePlatform.h"

#include <cstdlib>
#include <ctime>

ZoneScope::ZoneScope(const char* tz) {
  if (const char* o = std::getenv("TZ")) old_ = o;
  setenv("TZ", tz, 1);
  tzset();
}

ZoneScope::~ZoneScope() {
  if (old_) setenv("TZ", old_->c_str(), 1);
  else unsetenv("TZ");
  tzset();
}
