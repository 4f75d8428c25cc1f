#pragma once
// A stand-in for the two back ends of the channel (the publisher's game API and the mini-game
// back end) on 127.0.0.1, for tests and for playing without the real ones. It serves the
// paths the game uses with their methods, content types and members, answers 404 to every
// other path, can be told to fail per path, and records every request it receives.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace backend {

// How a path fails: the connection is dropped before any answer, an error status, a given
// body with status 200, an answer after a delay, or a body that trickles out byte by byte.
struct Fault {
  enum Kind { Refuse, Status, Body, Delay, Slow } kind = Status;
  int status = 500;
  std::string body;
  int ms = 0;  // Delay: before the answer; Slow: between two bytes
};

struct RankRow {
  std::string userId, name, avatar;
  int64_t score = 0;
};

struct Config {
  // The server clock: the real time, a fixed instant, or the real time moved by an offset.
  enum ClockMode { Real, Fixed, Offset } clockMode = Real;
  int64_t clockValue = 0;  // Fixed: Unix seconds; Offset: seconds added
  // Whether players must pass a real-name check, and the identities that pass it.
  bool realNameRequired = false;
  std::vector<std::pair<std::string, std::string>> identities;  // name, identity-card number
  std::map<std::string, std::vector<RankRow>> rankings;         // seed rows by ranking key
  std::map<std::string, int64_t> provinces;                     // seed scores by province
  // The update on offer: its version and package file (no version: none), and how fast the
  // package is served (0: as fast as the connection goes).
  std::string updateVersion;
  std::filesystem::path updateFile;
  int64_t updateBytesPerSecond = 0;
  std::map<std::string, Fault> faults;  // by path
  // Files served as they are under "/files/" (pictures that seeded rows name); empty: none.
  std::filesystem::path filesDir;

  // The configuration file's JSON; nothing (with the reason) when it is not of that form.
  static std::optional<Config> FromJson(const std::string& text, std::string* error);
};

struct RecordedRequest {
  std::string method, path, query;  // query without "?"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  std::string Header(const std::string& name) const;
  // The query's pairs (decoded), in order.
  std::vector<std::pair<std::string, std::string>> QueryPairs() const;
  // The form body's pairs (decoded), in order.
  std::vector<std::pair<std::string, std::string>> FormPairs() const;
};

// A request as one line without identity values ("realName", "cardNo", "name", "id_card").
std::string Describe(const RecordedRequest& r);

class StandInBackEnd {
 public:
  explicit StandInBackEnd(Config config, std::filesystem::path stateFile = {});
  ~StandInBackEnd();
  StandInBackEnd(const StandInBackEnd&) = delete;
  StandInBackEnd& operator=(const StandInBackEnd&) = delete;

  // Listens on 127.0.0.1 (port 0: a free one) on a thread of its own.
  bool Start(int port, std::string* error);
  void Stop();
  int port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // A settings file's text that points both back ends at this one.
  std::string SettingsJson() const;

  void SetFault(const std::string& path, Fault fault);
  void ClearFaults();
  std::vector<RecordedRequest> Requests() const;
  void ClearRequests();
  // Called on the server's thread for each request as it arrives.
  void SetOnRequest(std::function<void(const RecordedRequest&)> fn);
  // The server clock now, Unix seconds.
  int64_t Now() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace backend
