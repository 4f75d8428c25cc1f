#pragma once
// HTTP on a worker thread (libcurl). Requests run concurrently; each answer (status and body,
// or the error) is posted back to the main thread of the world that sent it, in the order the
// requests complete. Certificates are always checked. Every request has a time-out and a cap
// on the body size; running into either is a failure like a connection error.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Settings;

struct HttpRequest {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // 0: the settings "http.timeoutSeconds" (30) and "http.maxBodyBytes" (16 MiB). A value that
  // would switch a limit off (not finite, too small to count, beyond the ranges below) is
  // replaced by the default with an error line.
  double timeoutSeconds = 0;
  size_t maxBodyBytes = 0;
  // Also allow file:// addresses (local files read through the same path).
  bool allowFile = false;
};

struct HttpResponse {
  bool completed = false;  // an answer arrived whole
  long status = 0;
  std::string body;
  std::string error;  // why it did not complete: connection, time-out, body too large
  // Completed with a status below 400 (file reads have no status).
  bool Succeeded() const { return completed && status < 400; }
};

class HttpClient {
 public:
  using Answer = std::function<void(HttpResponse)>;

  static HttpClient& Shared();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Call on the main thread of a world; `answer` runs there in a later frame. When the world
  // is gone by then, the answer is dropped.
  void Send(HttpRequest request, Answer answer);
  // Requests sent whose answer has not run yet.
  size_t inFlight() const;

  // Ranges of the two settings; a start with a value outside them is refused.
  static constexpr double kMinTimeoutSeconds = 1, kMaxTimeoutSeconds = 300;
  static constexpr long long kMinBodyBytes = 1024, kMaxBodyBytes = 1LL << 30;
  // Why the settings' limits cannot be used, or nothing (absent settings take the defaults).
  static std::optional<std::string> CheckSettings(const Settings& settings);

  // application/x-www-form-urlencoded text of the fields, in order.
  static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
  // A text as a URI data string: every byte but letters, digits and "-._~" as %XX.
  static std::string EscapeDataString(const std::string& text);

 private:
  HttpClient();
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
