// wuxia-backend: the stand-in back ends on 127.0.0.1 until it is interrupted.
//   wuxia-backend [--port N] [--port-file F] [--settings-out F] [--config F] [--state F] [--files DIR]
// Each request it receives is printed as one line, without identity values.
#include <csignal>
#include <iostream>
#include <string>

#include "StandInBackEnd.h"
#include "engine/platform/Files.h"

namespace {
// Returns the exit code 1 so that main can print the reason and leave in one statement; start and
// file-write failures go through it too.
int Usage(const std::string& why) {
  std::cerr << "wuxia-backend: " << why << "\n"
            << "usage: wuxia-backend [--port N] [--port-file F] [--settings-out F] [--config F] [--state F] [--files DIR]\n";
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string portFile, settingsOut, configFile, stateFile, filesDir;
  // Options come strictly in pairs, so each pass consumes two arguments; a lone last argument is
  // reported as missing its value even if its name is unknown.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Usage("missing value after " + a);
    std::string v = argv[++i];
    if (a == "--port") {
      try {
        size_t used = 0;
        port = std::stoi(v, &used);
        // stoi stops at the first non-digit: "80x" gives 80 with used 2 against a size of 3, and
        // is refused. Text without a number, or too large for int, throws instead.
        if (used != v.size() || port < 0 || port > 65535) return Usage("--port takes 0 to 65535");
      } catch (...) {
        return Usage("--port takes 0 to 65535");
      }
    } else if (a == "--port-file") portFile = v;
    else if (a == "--settings-out") settingsOut = v;
    else if (a == "--config") configFile = v;
    else if (a == "--state") stateFile = v;
    else if (a == "--files") filesDir = v;
    else return Usage("unknown option " + a);
  }
  backend::Config config;
  if (!configFile.empty()) {
    engine::ReadResult text = engine::ReadFile(configFile, engine::FileKind::Settings);
    if (!text) return Usage("cannot read the configuration " + text.error);
    std::string error;
    auto c = backend::Config::FromJson(*text, &error);
    if (!c) return Usage(configFile + ": " + error);
    config = *c;
  }

  // Applied after the configuration is loaded, so --files overrides the folder named there.
  if (!filesDir.empty()) config.filesDir = filesDir;

  // Signals are taken by this thread alone: block them before the server's threads start.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // New threads inherit this mask. A signal that arrives during startup stays pending until
  // sigwait takes it.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  backend::StandInBackEnd server(config, stateFile);
  // Set before Start so that the first request is printed too.
  server.SetOnRequest([](const backend::RecordedRequest& r) { std::cout << backend::Describe(r) << std::endl; });
  std::string error;
  if (!server.Start(port, &error)) return Usage(error);
  // Written only after Start, because with --port 0 the real port is unknown until then.
  if (!settingsOut.empty() && !engine::WriteFileAtomic(settingsOut, server.SettingsJson())) return Usage("cannot write " + settingsOut);
  // Comes after the settings file, so a script that waits for the port file finds the settings
  // already written.
  if (!portFile.empty() && !engine::WriteFileAtomic(portFile, std::to_string(server.port()) + "\n"))
    return Usage("cannot write " + portFile);
  std::cout << "wuxia-backend listening on " << server.BaseUrl() << std::endl;

  int sig = 0;
  sigwait(&stop, &sig);
  server.Stop();
  std::cout << "wuxia-backend stopped" << std::endl;
  return 0;
}
