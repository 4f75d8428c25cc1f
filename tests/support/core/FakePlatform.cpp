/*
 * Switches the process time zone for a scope, and picks one key's data out of the recorded writes.
 */
#include "support/core/FakePlatform.h"

#include <cstdlib>
#include <ctime>

ZoneScope::ZoneScope(const char* tz) {
  // An unset TZ leaves old_ empty, which tells the destructor to unset it again.
  if (const char* o = std::getenv("TZ")) old_ = o;
  setenv("TZ", tz, 1);
  tzset();
}

ZoneScope::~ZoneScope() {
  if (old_) setenv("TZ", old_->c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

std::vector<std::string> FakePlatform::WritesOf(const std::string& key) const {
  std::vector<std::string> out;
  for (const auto& w : writes)
    if (w.key == key) out.push_back(w.data);
  return out;
}
