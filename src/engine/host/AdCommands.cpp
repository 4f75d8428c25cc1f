/*
 * Adds the "ads" script command to ScriptRunner's table; its lambda reports on the adverts or
 * plays one, and refusals go back through the error string.
 */
#include "engine/host/AdCommands.h"

#include <fmt/format.h>

#include <ostream>

#include "engine/ads/DesktopAdSdk.h"
#include "engine/host/ScriptRunner.h"
#include "engine/time/Time.h"

namespace engine {

void RegisterAdCommands() {
  ScriptRunner::AddCommand("ads", [](const std::string& args, std::ostream& out, std::string& error) {
    // Null when the run has no SDK or one of another type. Only "play" fails on that; the report
    // just leaves out the states.
    auto* sdk = dynamic_cast<DesktopAdSdk*>(AdSdk::Find());
    if (args == "play") {
      if (!sdk) {
        error = "ads play: the advertising SDK of this run is not the desktop stand-in";
        return false;
      }
      sdk->PlayForAutomation();
      return true;
    }
    if (!args.empty()) {
      error = "ads takes nothing or \"play\": " + args;
      return false;
    }
    out << "ads timeScale " << fmt::format("{}", Time::timeScale());
    if (sdk)
      for (const std::string& s : sdk->AdStates()) out << " " << s;
    out << "\n";
    return true;
  });
}

}  // namespace engine
