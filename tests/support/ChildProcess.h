#pragma once
// A program started by a test, with its standard output and error on one pipe: read it while
// it runs, end it with a signal at a chosen instant, and reap it. posix_spawn, kill and
// waitpid, so a test can kill a writer mid-write and look at what it left.
#include <sys/types.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class ChildProcess {
 public:
  // Starts argv[0] (a path) with `argv`; `env` entries ("NAME=value") are added to this
  // process's environment. None, with the reason in `error`, when it cannot be started.
  static std::optional<ChildProcess> Start(const std::vector<std::string>& argv, std::string* error = nullptr,
                                           const std::vector<std::string>& env = {});

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  // A program still running is killed and reaped: no test leaves one behind.
  ~ChildProcess();

  pid_t pid() const { return pid_; }
  // Everything it has written so far.
  const std::string& output() const { return output_; }
  // Reads what it writes for up to `seconds` (less when the pipe closes). False once the pipe
  // is closed (the program ended or closed its output).
  bool ReadFor(double seconds);
  // Reads until a line that starts with `prefix` has arrived, for up to `seconds`. True when it did.
  bool ReadUntilLine(const std::string& prefix, double seconds);
  // Sends `signal` (SIGKILL unless told).
  void Kill(int signal = SIGKILL);
  // Reads the rest of its output, waits for its end and answers the wait status.
  int Wait();
  bool running() const { return pid_ > 0 && !reaped_; }

  // The wait status as a short text: "exit code N" or "killed by signal N".
  static std::string Describe(int status);

 private:
  ChildProcess(pid_t pid, int fd) : pid_(pid), fd_(fd) {}
  bool ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int fd_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string output_;
};

}  // namespace testing_support
