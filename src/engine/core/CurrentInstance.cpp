/*
 * Builds the NoActiveRun messages, from a readable type name or from the caller's text.
 */
#include "engine/core/CurrentInstance.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {
std::string Demangled(const std::type_info& type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the raw type name when demangling fails.
  std::string out = (status == 0 && d) ? d : type.name();
  // The demangler allocates with malloc; free also accepts the null of a failure.
  std::free(d);
  return out;
}
}  // namespace

NoActiveRun::NoActiveRun(const std::type_info& service)
    : std::logic_error("No run is active: " + Demangled(service) + " exists only while a Runtime runs") {}

NoActiveRun::NoActiveRun(const char* what)
    : std::logic_error(std::string("No run is active: ") + what + " exists only while a Runtime runs") {}

}  // namespace engine
