/*
 * Runs a program and gathers its output in memory. Start spawns it on the write end of a pipe and
 * keeps the read end, and the reading methods all go through ReadSome, which appends to output_
 * and closes the read end once the pipe ends. Nothing reads in the background, so a program that
 * fills the pipe stalls until a reading method is called.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>

extern char** environ;

namespace testing_support {

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv, std::string* error,
                                                const std::vector<std::string>& env) {
  auto fail = [&](const std::string& why) -> std::optional<ChildProcess> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (argv.empty()) return fail("nothing to start");
  int fds[2];
  // O_CLOEXEC keeps both original ends out of the started program. The copies that dup2 makes
  // don't carry the flag, so its output and error stay open.
  if (pipe2(fds, O_CLOEXEC) != 0) return fail(std::string("pipe: ") + std::strerror(errno));

  // This process's environment with the test's entries over it.
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    std::string s = *e;
    // The key is the text before '=' and the value is the whole entry, so "HOME=/tmp/x" from `env`
    // replaces an inherited "HOME=/root" instead of standing beside it.
    vars[s.substr(0, s.find('='))] = s;
  }
  for (const auto& s : env) vars[s.substr(0, s.find('='))] = s;
  std::vector<std::string> envText;
  for (auto& [name, entry] : vars) envText.push_back(entry);
  std::vector<char*> envp, args;
  // These pointers lead into the strings of envText, which must be complete by now and outlive the
  // spawn call.
  for (auto& s : envText) envp.push_back(s.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = argv;
  for (auto& s : argText) args.push_back(s.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, reading would never reach the end of the pipe.
  close(fds[1]);
  // posix_spawn returns the error number itself, so the message is built from rc and not from
  // errno.
  if (rc != 0) {
    close(fds[0]);
    return fail(argv[0] + ": " + std::strerror(rc));
  }
  return ChildProcess(pid, fds[0]);
}

ChildProcess::ChildProcess(ChildProcess&& o) noexcept
    : pid_(o.pid_), fd_(o.fd_), reaped_(o.reaped_), status_(o.status_), output_(std::move(o.output_)) {
  // The source must let go of both process and pipe, or its destructor would kill the program and
  // close the descriptor now held here.
  o.pid_ = -1;
  o.fd_ = -1;
  o.reaped_ = true;
}

ChildProcess::~ChildProcess() {
  if (running()) {
    ::kill(pid_, SIGKILL);
    int st = 0;
    while (waitpid(pid_, &st, 0) < 0 && errno == EINTR) {
    }
  }
  if (fd_ >= 0) close(fd_);
}

// True means the pipe is still open, not that something arrived: a timeout or an interrupted call
// also answers true, so callers loop and check their own deadline.
bool ChildProcess::ReadSome(int timeoutMs) {
  if (fd_ < 0) return false;
  pollfd p{fd_, POLLIN, 0};
  int r = poll(&p, 1, timeoutMs);
  if (r < 0) return errno == EINTR;
  if (r == 0) return true;
  char buf[65536];
  ssize_t n = read(fd_, buf, sizeof buf);
  if (n > 0) {
    output_.append(buf, static_cast<size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  close(fd_);
  fd_ = -1;
  return false;
}

bool ChildProcess::ReadFor(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    // Stopping at zero also keeps a negative timeout from reaching poll, which would wait without
    // limit.
    if (left <= 0) return fd_ >= 0;
    if (!ReadSome(static_cast<int>(left))) return false;
  }
}

bool ChildProcess::ReadUntilLine(const std::string& prefix, double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // Start of the first line not yet checked. With prefix "ready" and output "boot\nrea" it moves
  // to 5 and stays there until "dy\n" completes the line. Beginning at 0, each call also finds
  // lines that arrived before it.
  size_t scanned = 0;
  for (;;) {
    // Whole lines only: a prefix split over two reads is found once its line is complete.
    for (size_t nl; (nl = output_.find('\n', scanned)) != std::string::npos; scanned = nl + 1)
      if (output_.compare(scanned, prefix.size(), prefix) == 0) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return false;
    if (!ReadSome(static_cast<int>(left))) {
      // The pipe closed: a last line without its newline still counts.
      return output_.compare(scanned, prefix.size(), prefix) == 0 && output_.size() > scanned;
    }
  }
}

void ChildProcess::Kill(int signal) {
  if (running()) ::kill(pid_, signal);
}

int ChildProcess::Wait() {
  // Draining comes before waitpid because a program blocked on a full pipe would never end.
  while (ReadSome(-1)) {
  }
  // A repeated call answers the stored status, since a process can be reaped only once.
  if (!running()) return status_;
  int st = 0;
  while (waitpid(pid_, &st, 0) < 0) {
    if (errno != EINTR) break;
  }
  reaped_ = true;
  status_ = st;
  return st;
}

std::string ChildProcess::Describe(int status) {
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

}  // namespace testing_support
