#pragma once
// An HTTP server on 127.0.0.1 at a free port, for tests of web requests. Routes are added on
// server() before the first request. Handlers that stand for a slow answer wait in
// WaitOrRelease, which the destructor ends at once.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return server_; }
  int port() const { return port_; }
  std::string Url(const std::string& path) const;
  // Starts listening; call after adding the routes.
  void Start();

  // Blocks a handler for up to `ms` milliseconds, or until the server is torn down.
  void WaitOrRelease(int ms);

  // A port on 127.0.0.1 where nothing listens (connections are refused).
  static int UnusedPort();

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
};

}  // namespace testing_support
