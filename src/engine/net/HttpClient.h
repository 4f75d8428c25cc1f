#pragma once
// HTTP on a worker thread (libcurl). Requests run concurrently; each answer (status and body,
// or the error) is posted back to the main thread of the world that sent it, in the order the
// requests complete. Certificates are always checked. Every request has a time-out and a cap
// on the body size; running into either is a failure like a connection error.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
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

// A download straight into a file. The body goes to NAME.part beside the target while it
// runs; only a complete body is flushed to disk and renamed to the target's name, and a failed
// or cancelled one leaves no .part file behind.
struct HttpDownloadRequest {
  std::string url;
  std::filesystem::path target;
  // More bytes than this (announced or received) is a failure. Required.
  uint64_t maxBytes = 0;
  // This long without a byte is a failure; 0: the setting "http.stallSeconds" (30).
  double stallSeconds = 0;
  // When set, the body must have this SHA-256 (hexadecimal; an empty or malformed text never
  // matches) before it takes the target's name; otherwise it is removed and the download fails.
  std::optional<std::string> sha256;
};

struct HttpDownloadOutcome {
  bool succeeded = false;
  long status = 0;     // of the last answer (0: none came)
  uint64_t bytes = 0;  // written to the target
  std::string sha256;  // of the whole body received (empty when it did not arrive whole)
  bool digestMismatch = false;  // arrived whole, but not with the digest asked for
  std::string error;   // why it failed: connection, status, stall, size, digest, file, cancelled
};

// The main thread's handle of one download: progress each frame, the outcome once done.
// Dropping the handle cancels a download that is still running.
class HttpDownload {
 public:
  ~HttpDownload();
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;

  // Bytes received over the announced length (at most 1); 0 while no length is known.
  float progress() const;
  uint64_t received() const;
  bool done() const;
  // Meaningful once done().
  const HttpDownloadOutcome& outcome() const;
  void Cancel();

  struct State;

 private:
  friend class HttpClient;
  explicit HttpDownload(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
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
  // Starts a download (http or https only; redirects only to https, or plain http from one
  // address of this machine to another). It counts as in flight until it is done.
  std::unique_ptr<HttpDownload> Download(HttpDownloadRequest request);
  // Requests sent whose answer has not run yet.
  size_t inFlight() const;

  // Ranges of the two settings; a start with a value outside them is refused.
  static constexpr double kMinTimeoutSeconds = 1, kMaxTimeoutSeconds = 300;
  static constexpr long long kMinBodyBytes = 1024, kMaxBodyBytes = 1LL << 30;
  // Why the settings' limits cannot be used, or nothing (absent settings take the defaults).
  static std::optional<std::string> CheckSettings(const Settings& settings);
  static constexpr double kMinStallSeconds = 0.1, kMaxStallSeconds = 300;

  // An http or https address whose host is this machine (localhost, 127.x.y.z, [::1]).
  static bool IsLoopbackUrl(const std::string& url);
  // https, or plain http to this machine: what the game fetches packages from.
  static bool IsSecureOrLoopbackUrl(const std::string& url);

  // application/x-www-form-urlencoded text of the fields, in order.
  static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
  // A text as a URI data string: every byte but letters, digits and "-._~" as %XX.
  static std::string EscapeDataString(const std::string& text);

 private:
  HttpClient();
  friend class HttpDownload;
  void Wake();
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
