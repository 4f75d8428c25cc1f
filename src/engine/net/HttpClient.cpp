/*
 * Runs web requests and file downloads on one worker thread that drives a libcurl multi handle.
 * Callers put jobs into queues under a mutex and wake the worker, which starts them, moves the
 * data and collects the results. A request's answer is posted to the world that was current when
 * it was sent. A download instead publishes progress and its outcome through a state shared with
 * the caller's handle, to be polled. One counter covers both kinds, from before queueing until the
 * answer has run or been dropped, or the download has ended.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Sha256.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
constexpr double kDefaultTimeoutSeconds = 30;
// 16u << 20 is 16777216 bytes (16 MiB).
constexpr size_t kDefaultMaxBody = 16u << 20;
constexpr double kDefaultStallSeconds = 30;
constexpr int kMaxDownloadRedirects = 10;

// One request on its way through the worker. curl keeps raw pointers into it (the write target,
// the error buffer, the POST body), so it stays at one address and only its unique_ptr moves
// between the queue and the running map.
struct Job {
  HttpRequest request;
  HttpClient::Answer answer;
  // 0 when no world existed at the time of Send.
  uint64_t worldId = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  size_t cap = kDefaultMaxBody;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle goes before the header list it refers to, since curl does not copy that list.
  // A handle that was added to the multi handle must be removed from it before this runs.
  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

// Collects the body in memory up to the cap. With a cap of 1024 and 1000 bytes held, a chunk of 24
// still fits and one of 25 ends the transfer. curl then reports a plain write error, so tooLarge
// is what lets Finish name the real cause.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<Job*>(user);
  size_t len = size * count;
  if (job->response.body.size() + len > job->cap) {
    job->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  job->response.body.append(data, len);
  return len;
}
}  // namespace

// Shared by the caller's handle and the worker's job through a shared_ptr, so either side may go
// away first. The atomics can be read at any time; the outcome only once `done` is seen as true.
struct HttpDownload::State {
  std::atomic<uint64_t> received{0};
  // The size the server gave for the body; 0 while unknown.
  std::atomic<uint64_t> announced{0};
  std::atomic<bool> done{false};
  std::atomic<bool> cancelled{false};
  HttpDownloadOutcome outcome;  // written by the worker before `done`
};

namespace {
using SteadyClock = std::chrono::steady_clock;
}

// One download, written to a ".part" file beside its target. Once queued it belongs to the worker,
// and the caller reaches it only through `state`.
struct DownloadJob {
  HttpDownloadRequest request;
  std::shared_ptr<HttpDownload::State> state;
  std::string url;  // the current address (after redirects)
  std::filesystem::path part;
  CURL* easy = nullptr;
  int fd = -1;
  int redirects = 0;
  double connectSeconds = 30;
  bool tooLarge = false;
  // True once the part file has been renamed or removed, so that the destructor leaves that path
  // alone.
  bool finished = false;
  std::string writeError;
  // The stall clock: set again at the start, at each redirect and with each chunk that arrives.
  SteadyClock::time_point lastByte = SteadyClock::now();
  char errorBuffer[CURL_ERROR_SIZE] = {};
  sha256_ctx digest;  // of the body as it is written

  DownloadJob() { sha256_init(&digest); }
  ~DownloadJob() {
    if (easy) curl_easy_cleanup(easy);
    if (fd >= 0) ::close(fd);
    // A process that ends mid-download leaves no half file either.
    if (!finished && !part.empty()) ::unlink(part.c_str());
  }
};

// The mutex guards the two incoming queues and `stop`. The running maps belong to the worker and
// need no lock; the destructor touches them only after joining it.
struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::deque<std::unique_ptr<Job>> incoming;
  std::map<CURL*, std::unique_ptr<Job>> running;
  std::deque<std::unique_ptr<DownloadJob>> incomingDownloads;
  std::map<CURL*, std::unique_ptr<DownloadJob>> downloads;
  // Atomic because callers raise it, while the worker or whichever thread releases a posted answer
  // lowers it.
  std::atomic<size_t> inFlight{0};
  bool stop = false;
  std::thread worker;

  void Run();
  void Start(std::unique_ptr<Job> job);
  void Finish(CURL* easy, CURLcode result);
  void StartDownload(std::unique_ptr<DownloadJob> job);
  void FinishDownload(CURL* easy, CURLcode result);
  // Ends downloads that were cancelled or have stalled.
  void CheckDownloads();
  void EndDownload(std::unique_ptr<DownloadJob> job, bool ok, std::string error);
};

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

// The multi handle must exist before the thread starts, because Run uses it at once.
HttpClient::HttpClient() : impl_(new Impl) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  impl_->worker = std::thread([this] { impl_->Run(); });
}

// curl_multi_wakeup may be called from another thread. It ends the worker's poll early, so a new
// job or a cancel need not wait for the poll interval to pass.
void HttpClient::Wake() { curl_multi_wakeup(impl_->multi); }

// Joins the worker first, so that the rest runs without a second thread. Easy handles leave the
// multi handle before their jobs clean them up, and the multi handle goes last. Clearing the
// download jobs also deletes their part files.
HttpClient::~HttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  for (auto& [easy, job] : impl_->running) curl_multi_remove_handle(impl_->multi, easy);
  for (auto& [easy, job] : impl_->downloads) curl_multi_remove_handle(impl_->multi, easy);
  impl_->running.clear();
  impl_->incoming.clear();
  impl_->downloads.clear();
  impl_->incomingDownloads.clear();
  curl_multi_cleanup(impl_->multi);
  delete impl_;
}

size_t HttpClient::inFlight() const { return impl_->inFlight.load(); }

// Returns the message for the first setting that is out of range, or nothing. A missing setting
// passes, since its default is used.
std::optional<std::string> HttpClient::CheckSettings(const Settings& s) {
  if (const nlohmann::json* t = s.Find("http.timeoutSeconds")) {
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!t->is_number() || !(t->get<double>() >= kMinTimeoutSeconds && t->get<double>() <= kMaxTimeoutSeconds))
      return "the setting http.timeoutSeconds must be a number of seconds from 1 to 300, not " + t->dump();
  }
  if (const nlohmann::json* b = s.Find("http.maxBodyBytes")) {
    // Large unsigned values are compared before the conversion to long long, where
    // 18446744073709551615 would become -1. A number written as 4096.0 is stored as floating point
    // and so refused.
    bool whole = b->is_number_integer() && !(b->is_number_unsigned() && b->get<uint64_t>() > uint64_t(kMaxBodyBytes));
    if (!whole || b->get<long long>() < kMinBodyBytes || b->get<long long>() > kMaxBodyBytes)
      return "the setting http.maxBodyBytes must be a whole number of bytes from 1024 to 1073741824, not " + b->dump();
  }
  if (const nlohmann::json* st = s.Find("http.stallSeconds")) {
    if (!st->is_number() || !(st->get<double>() >= kMinStallSeconds && st->get<double>() <= kMaxStallSeconds))
      return "the setting http.stallSeconds must be a number of seconds from 0.1 to 300, not " + st->dump();
  }
  return std::nullopt;
}

// Settles the limits and notes the current world on the calling thread, so the worker reads
// neither the settings nor the world. The answer comes later through World::PostTo.
void HttpClient::Send(HttpRequest request, Answer answer) {
  auto job = std::make_unique<Job>();
  const Settings& s = Settings::Current();
  // The start refuses settings outside their ranges; what reaches here (a setting changed
  // during the run, a request's own value) still never switches a limit off.
  double timeout = request.timeoutSeconds != 0 ? request.timeoutSeconds : s.GetDouble("http.timeoutSeconds", kDefaultTimeoutSeconds);
  // The lower bound is one millisecond, below what the setting allows, so a single request may ask
  // for less. A zero from the settings also lands here; passed on to curl it would mean no limit
  // at all.
  if (!(timeout >= 0.001 && timeout <= kMaxTimeoutSeconds)) {
    Log::Error("Web request time-out of " + std::to_string(timeout) + " s is out of range; using " +
               std::to_string(static_cast<int>(kDefaultTimeoutSeconds)) + " s");
    timeout = kDefaultTimeoutSeconds;
  }
  request.timeoutSeconds = timeout;
  // 0 asks for the setting, and a setting outside 1 to kMaxBodyBytes gives way to the default. A
  // request's own non-zero limit is taken as it is.
  if (request.maxBodyBytes == 0) {
    long long cap = s.GetInt("http.maxBodyBytes", static_cast<long long>(kDefaultMaxBody));
    request.maxBodyBytes = cap > 0 && cap <= kMaxBodyBytes ? static_cast<size_t>(cap) : kDefaultMaxBody;
  }
  job->cap = request.maxBodyBytes;
  job->request = std::move(request);
  job->answer = std::move(answer);
  job->worldId = World::Exists() ? World::Current().id() : 0;
  // Counted before the job is queued; otherwise the worker could finish it and lower the counter
  // first.
  impl_->inFlight.fetch_add(1);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming.push_back(std::move(job));
  }
  curl_multi_wakeup(impl_->multi);
}

// Sets up the transfer on the worker thread and hands the job to `running`, keyed by the handle
// that curl's completion messages carry.
void HttpClient::Impl::Start(std::unique_ptr<Job> job) {
  CURL* e = curl_easy_init();
  job->easy = e;
  const HttpRequest& r = job->request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  // Keeps curl from using signals for time-outs, which does not suit a process with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // A file address is possible only as the first address and only when the request allows it; a
  // redirect can lead to http or https alone.
  const char* protocols = r.allowFile ? "http,https,file" : "http,https";
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
  // Bounds the whole transfer, not just the connection: 1.5 s becomes 1500 ms. The result is at
  // least 1 because curl takes 0 as no limit.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(r.timeoutSeconds * 1000)));
  // Refuses an answer whose announced size is over the cap before its body is read; OnBody catches
  // one that announces no size.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->cap));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
  if (r.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets the body contain zero bytes. curl does not copy POSTFIELDS, so the
    // body has to stay in the job until the transfer ends.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
  }
  // Only the headers the caller names (no "Expect: 100-continue" round trip).
  job->headers = curl_slist_append(job->headers, "Expect:");
  for (auto& [k, v] : r.headers) job->headers = curl_slist_append(job->headers, (k + ": " + v).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, job->headers);
  curl_multi_add_handle(multi, e);
  running.emplace(e, std::move(job));
}

// Takes the job out of the map and turns curl's result into a response. The handle stays usable
// until the job is destroyed at the end of this method.
void HttpClient::Impl::Finish(CURL* easy, CURLcode result) {
  auto it = running.find(easy);
  if (it == running.end()) return;
  std::unique_ptr<Job> job = std::move(it->second);
  running.erase(it);
  curl_multi_remove_handle(multi, easy);
  HttpResponse& resp = job->response;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &resp.status);
  if (result == CURLE_OK) {
    // Completed means that an answer arrived whole, whatever its status: a 404 counts as completed
    // too.
    resp.completed = true;
  } else {
    resp.completed = false;
    if (job->tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      resp.error = "answer larger than " + std::to_string(job->cap) + " bytes";
    else
      resp.error = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(result);
    // A partly received body is not passed on.
    resp.body.clear();
  }
  auto answer = std::move(job->answer);
  uint64_t world = job->worldId;
  // A request counts as in flight until its answer has run (or been dropped with its world),
  // so "nothing in flight" also means "every answer delivered".
  std::shared_ptr<void> done(nullptr, [this](void*) { inFlight.fetch_sub(1); });
  // The posted function holds a copy of `done`, whose deleter runs even though its pointer is
  // null. The counter therefore drops when the last copy goes: after the answer ran or was
  // discarded, or at the end of this method when there is no answer.
  if (answer)
    World::PostTo(world, [answer = std::move(answer), resp = std::move(resp), done]() mutable { answer(std::move(resp)); });
}

// The worker's loop: take new jobs, start them, let curl move data, handle what ended, check the
// downloads, then sleep in the poll until there is traffic, a wake-up or the interval is over.
void HttpClient::Impl::Run() {
  while (true) {
    std::deque<std::unique_ptr<Job>> fresh;
    {
      std::lock_guard lock(mutex);
      // Jobs still queued or running are left to the destructor, which waits for this return.
      if (stop) return;
      // Swapping the queue out keeps the lock short, so callers are not held up while transfers
      // are set up.
      fresh.swap(incoming);
    }
    std::deque<std::unique_ptr<DownloadJob>> freshDownloads;
    {
      std::lock_guard lock(mutex);
      freshDownloads.swap(incomingDownloads);
    }
    for (auto& j : fresh) Start(std::move(j));
    for (auto& j : freshDownloads) StartDownload(std::move(j));
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    // Both finish methods remove the handle from the multi handle, which makes `msg` invalid. They
    // get the handle and result by value, and `msg` is fetched anew on each turn.
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      if (downloads.count(msg->easy_handle)) FinishDownload(msg->easy_handle, msg->data.result);
      else Finish(msg->easy_handle, msg->data.result);
    }
    // Comes after the finished transfers, so a download that has just completed ends by its result
    // and not by a late cancel.
    CheckDownloads();
    // Downloads are watched for stalls and cancels at a finer step than requests need.
    curl_multi_poll(multi, nullptr, 0, downloads.empty() ? 1000 : 50, nullptr);
  }
}


// --- Downloads into a file ---

namespace {

// Writes a chunk to the part file, then adds it to the digest, then to the received count. A
// return value other than `len` makes curl end the transfer; tooLarge or writeError tells
// FinishDownload why.
size_t OnDownloadBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<DownloadJob*>(user);
  const size_t len = size * count;
  job->lastByte = SteadyClock::now();
  long status = 0;
  curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
  // The body of a redirect is not the package.
  if (status >= 300 && status < 400) return len;
  const uint64_t have = job->state->received.load();
  // With a limit of 1000 and 900 bytes received, 100 more are accepted and 101 are not. This also
  // covers servers that announce no size.
  if (have + len > job->request.maxBytes) {
    job->tooLarge = true;
    return 0;
  }
  size_t off = 0;
  // write may take only part of the data or be interrupted by a signal, so it repeats from the
  // offset reached.
  while (off < len) {
    ssize_t n = ::write(job->fd, data + off, len - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      job->writeError = "cannot write " + job->part.string() + ": " + std::strerror(errno);
      return 0;
    }
    off += static_cast<size_t>(n);
  }
  sha256_update(&job->digest, len, reinterpret_cast<const uint8_t*>(data));
  job->state->received.store(have + len);
  return len;
}

// curl calls this during the transfer even when no data arrives, so a cancel is noticed here too:
// a non-zero return aborts with CURLE_ABORTED_BY_CALLBACK. A total of 0 means unknown and is not
// stored, nor is the length of a redirect's own body.
int OnDownloadProgress(void* user, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t) {
  auto* job = static_cast<DownloadJob*>(user);
  long status = 0;
  curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
  if (dltotal > 0 && !(status >= 300 && status < 400)) job->state->announced.store(static_cast<uint64_t>(dltotal));
  return job->state->cancelled.load() ? 1 : 0;
}

// The text before the first colon in lower case, or empty without a colon. "localhost:8080" yields
// "localhost", which callers then reject as a scheme.
std::string UrlScheme(const std::string& url) {
  std::string out;
  for (char c : url) {
    if (c == ':') return out;
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return "";
}

// The host of an http or https address, without user part and port; empty otherwise.
std::string UrlHost(const std::string& url) {
  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https") return "";
  std::string_view v = url;
  v.remove_prefix(scheme.size());
  if (!v.starts_with("://")) return "";
  v.remove_prefix(3);
  // The host part ends at the first slash, question mark or hash, so an '@' or ':' further on in
  // the path or query cannot be mistaken for part of it.
  v = v.substr(0, v.find_first_of("/?#"));
  // The user part is cut off before the port, since a password may contain a colon:
  // "u:p@LocalHost:80" becomes "LocalHost:80" and finally "localhost".
  if (size_t at = v.rfind('@'); at != std::string_view::npos) v.remove_prefix(at + 1);
  // An IPv6 address keeps its brackets, and its colons are not taken for a port. Without a closing
  // bracket, npos + 1 wraps to 0 and the result is empty.
  if (v.starts_with("[")) return std::string(v.substr(0, v.find(']') + 1));
  std::string host(v.substr(0, v.find(':')));
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

// https is accepted from anywhere if it names a host. Plain http is accepted only from one
// loopback address to another, so a redirect cannot lead from a remote server to an unencrypted
// one.
bool RedirectAllowed(const std::string& from, const std::string& to) {
  const std::string scheme = UrlScheme(to);
  if (scheme == "https") return !UrlHost(to).empty();
  return scheme == "http" && HttpClient::IsLoopbackUrl(from) && HttpClient::IsLoopbackUrl(to);
}

}  // namespace

// Judges the text alone and looks no name up.
bool HttpClient::IsLoopbackUrl(const std::string& url) {
  const std::string host = UrlHost(url);
  if (host == "localhost" || host == "[::1]") return true;
  // 127.0.0.0/8, written as four decimal parts.
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  return dots == 3;
}

// UrlHost is empty for schemes other than http and https, so those fail at the first test.
bool HttpClient::IsSecureOrLoopbackUrl(const std::string& url) {
  if (UrlHost(url).empty()) return false;
  return UrlScheme(url) == "https" || IsLoopbackUrl(url);
}

// Dropping the handle cancels an unfinished download without waiting for the worker, which keeps
// the shared state alive through its job.
HttpDownload::~HttpDownload() { Cancel(); }

// 0 while the total is unknown; 50 of 200 bytes gives 0.25. The cap at 1 holds even if more
// arrives than was announced.
float HttpDownload::progress() const {
  const uint64_t total = state_->announced.load();
  if (total == 0) return 0;
  return std::min(1.0f, static_cast<float>(static_cast<double>(state_->received.load()) / static_cast<double>(total)));
}

uint64_t HttpDownload::received() const { return state_->received.load(); }
// The acquire pairs with the release store that follows the outcome, so a caller who sees true
// also sees the finished outcome.
bool HttpDownload::done() const { return state_->done.load(std::memory_order_acquire); }
// Read this only after done() has returned true; until then the worker may be writing it.
const HttpDownloadOutcome& HttpDownload::outcome() const { return state_->outcome; }

// Only asks for the end: the worker stops the transfer and then sets `done`. The exchange lets
// just the first call wake the worker.
void HttpDownload::Cancel() {
  if (done() || state_->cancelled.exchange(true)) return;
  HttpClient::Shared().Wake();
}

// Returns a handle in every case. A request without a size limit or a file name gets one that is
// already done and carries the error; it is neither queued nor counted.
std::unique_ptr<HttpDownload> HttpClient::Download(HttpDownloadRequest request) {
  auto state = std::make_shared<HttpDownload::State>();
  std::unique_ptr<HttpDownload> handle(new HttpDownload(state));
  if (request.maxBytes == 0 || request.target.empty() || request.target.filename().empty()) {
    state->outcome.error = request.maxBytes == 0 ? "a download needs a size limit" : "a download needs a target file";
    state->done.store(true, std::memory_order_release);
    return handle;
  }
  double stall = request.stallSeconds;
  if (stall == 0)
    stall = Settings::Exists() ? Settings::Current().GetDouble("http.stallSeconds", kDefaultStallSeconds) : kDefaultStallSeconds;
  // A stall time of 0 was replaced by the setting above, so this catches a bad setting as well as
  // a bad request, NaN included.
  if (!(stall >= kMinStallSeconds && stall <= kMaxStallSeconds)) {
    Log::Error("Download stall time of " + std::to_string(stall) + " s is out of range; using 30 s");
    stall = kDefaultStallSeconds;
  }
  request.stallSeconds = stall;
  double timeout = Settings::Exists() ? Settings::Current().GetDouble("http.timeoutSeconds", kDefaultTimeoutSeconds)
                                      : kDefaultTimeoutSeconds;
  if (!(timeout >= kMinTimeoutSeconds && timeout <= kMaxTimeoutSeconds)) timeout = kDefaultTimeoutSeconds;
  // The time-out bounds the connection only: a large package may take longer than any answer.
  auto job = std::make_unique<DownloadJob>();
  job->connectSeconds = timeout;
  job->url = request.url;
  // "game.zip" is written as "game.zip.part" in the same folder, which lets the final rename
  // replace the target in one step. The address and path are read here, before the request is
  // moved into the job.
  job->part = request.target.parent_path() / (request.target.filename().string() + ".part");
  job->request = std::move(request);
  job->state = state;
  impl_->inFlight.fetch_add(1);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incomingDownloads.push_back(std::move(job));
  }
  Wake();
  return handle;
}

// Opens the part file and starts the transfer on the worker thread. The early returns go through
// EndDownload as well, so `done` is set and the counter lowered on those paths too.
void HttpClient::Impl::StartDownload(std::unique_ptr<DownloadJob> job) {
  if (job->state->cancelled.load()) return EndDownload(std::move(job), false, "cancelled");
  // O_TRUNC discards what an earlier attempt may have left under this name.
  job->fd = ::open(job->part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (job->fd < 0) return EndDownload(std::move(job), false, "cannot write " + job->part.string() + ": " + std::strerror(errno));
  CURL* e = curl_easy_init();
  job->easy = e;
  // Time spent waiting in the queue must not count as a stall.
  job->lastByte = SteadyClock::now();
  curl_easy_setopt(e, CURLOPT_URL, job->url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are checked one by one (FinishDownload), never followed blindly.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  // A status of 400 or more fails the transfer, so the server's error page is not written to the
  // file as if it were the package.
  curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
  // There is no limit on the total time; once connected, CheckDownloads ends a transfer that stops
  // delivering.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, std::lround(job->connectSeconds * 1000)));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->request.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnDownloadBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
  // curl calls the progress function only when NOPROGRESS is off.
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnDownloadProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, job.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorBuffer);
  curl_multi_add_handle(multi, e);
  downloads.emplace(e, std::move(job));
}

// Decides what a finished transfer means: a redirect starts the same handle again with the next
// address, an error ends the download, and a complete body must first match the expected digest.
void HttpClient::Impl::FinishDownload(CURL* easy, CURLcode result) {
  auto it = downloads.find(easy);
  if (it == downloads.end()) return;
  DownloadJob& job = *it->second;
  curl_multi_remove_handle(multi, easy);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  job.state->outcome.status = status;
  // Moves the job out of the map and ends it. EndDownload destroys the job, so neither `job` nor
  // `it` may be used after this call; hence each use is a return or the last statement.
  auto end = [&](bool ok, std::string error) {
    std::unique_ptr<DownloadJob> owned = std::move(it->second);
    downloads.erase(it);
    EndDownload(std::move(owned), ok, std::move(error));
  };
  if (result == CURLE_OK && status >= 300 && status < 400) {
    char* location = nullptr;
    curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
    if (!location) return end(false, "redirect (HTTP " + std::to_string(status) + ") without an address");
    // Copied because curl owns the string behind `location`.
    const std::string to = location;
    if (!RedirectAllowed(job.url, to)) return end(false, "redirect to " + to + " refused: only https is followed");
    // Ten redirects are followed; the eleventh raises the count to 11 and is refused.
    if (++job.redirects > kMaxDownloadRedirects) return end(false, "too many redirects");
    // The next address starts the file afresh.
    if (::ftruncate(job.fd, 0) != 0 || ::lseek(job.fd, 0, SEEK_SET) != 0)
      return end(false, "cannot write " + job.part.string() + ": " + std::strerror(errno));
    // The counts and the digest start over with the emptied file, since all of them must describe
    // the same bytes.
    job.state->received.store(0);
    job.state->announced.store(0);
    sha256_init(&job.digest);
    job.url = to;
    job.lastByte = SteadyClock::now();
    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    // The other options set in StartDownload remain on the handle; it can be added again because
    // it was removed above.
    curl_multi_add_handle(multi, easy);
    return;
  }
  if (result != CURLE_OK) {
    std::string error;
    // The job's own notes come before curl's text, because a refused chunk reaches curl only as a
    // general write error.
    if (job.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      error = "package larger than " + std::to_string(job.request.maxBytes) + " bytes";
    else if (!job.writeError.empty()) error = job.writeError;
    else if (result == CURLE_ABORTED_BY_CALLBACK && job.state->cancelled.load()) error = "cancelled";
    else if (result == CURLE_HTTP_RETURNED_ERROR) error = "HTTP status " + std::to_string(status);
    else error = job.errorBuffer[0] ? job.errorBuffer : curl_easy_strerror(result);
    return end(false, error);
  }
  if (status >= 400 || status == 0) return end(false, "HTTP status " + std::to_string(status));
  uint8_t raw[SHA256_DIGEST_SIZE];
  sha256_digest(&job.digest, sizeof raw, raw);
  const std::string got = Sha256::Hex(raw);
  // Reported even when the request names no digest, in which case the comparison below is skipped.
  job.state->outcome.sha256 = got;
  if (job.request.sha256 && !Sha256::Same(*job.request.sha256, got)) {
    // Lets the caller tell a wrong package from a failed transfer.
    job.state->outcome.digestMismatch = true;
    return end(false, "SHA-256 mismatch: the package has " + got + ", the offer named " +
                          (job.request.sha256->empty()           ? std::string("none")
                           : Sha256::IsDigest(*job.request.sha256) ? *job.request.sha256
                                                                   : std::string("no valid digest")));
  }
  end(true, "");
}

// The common end of every download the worker takes up, good or bad. On success it flushes, closes
// and renames the part file; on failure at any step it deletes it. Then it publishes the outcome
// and lowers the counter once, matching the increment in Download.
void HttpClient::Impl::EndDownload(std::unique_ptr<DownloadJob> job, bool ok, std::string error) {
  HttpDownloadOutcome& out = job->state->outcome;
  if (ok) {
    // Flushed before the rename and the folder after it: a crash leaves the old file or the
    // whole new one under the target's name.
    if (::fsync(job->fd) != 0) ok = false, error = "cannot flush " + job->part.string() + ": " + std::strerror(errno);
  }
  if (job->fd >= 0) {
    // A failed close matters only while all went well, so an earlier error keeps its message.
    // Setting fd to -1 afterwards stops the destructor from closing it again.
    if (::close(job->fd) != 0 && ok) ok = false, error = "cannot write " + job->part.string() + ": " + std::strerror(errno);
    job->fd = -1;
  }
  if (ok) {
    if (::rename(job->part.c_str(), job->request.target.c_str()) != 0) {
      ok = false;
      error = "cannot rename " + job->part.string() + ": " + std::strerror(errno);
    } else {
      job->finished = true;
      std::filesystem::path dir = job->request.target.parent_path();
      // A target given as a bare file name has no parent path; its folder is the current one.
      if (dir.empty()) dir = ".";
      int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
      }
    }
  }
  if (!ok) {
    if (!job->part.empty()) ::unlink(job->part.c_str());
    job->finished = true;
  }
  out.succeeded = ok;
  out.bytes = ok ? job->state->received.load() : 0;
  out.error = ok ? "" : error;
  // Stored after the outcome is filled in, and before the counter drops, so once nothing is in
  // flight `done` is already true.
  job->state->done.store(true, std::memory_order_release);
  inFlight.fetch_sub(1);
}

// Ends downloads from outside curl's callbacks. The stall clock runs from StartDownload, so it
// also bounds connecting and the wait for the first byte: with 30 s allowed, a silence of 30.1 s
// ends the download.
void HttpClient::Impl::CheckDownloads() {
  const auto now = SteadyClock::now();
  for (auto it = downloads.begin(); it != downloads.end();) {
    DownloadJob& job = *it->second;
    std::string error;
    if (job.state->cancelled.load()) error = "cancelled";
    else if (std::chrono::duration<double>(now - job.lastByte).count() > job.request.stallSeconds)
      error = "no data for " + fmt::format("{:g}", job.request.stallSeconds) + " s";
    if (error.empty()) {
      ++it;
      continue;
    }
    // The handle must leave the multi handle before EndDownload destroys the job and cleans it up.
    // erase returns the next entry, which is why the loop header does not advance.
    curl_multi_remove_handle(multi, it->first);
    std::unique_ptr<DownloadJob> owned = std::move(it->second);
    it = downloads.erase(it);
    EndDownload(std::move(owned), false, error);
  }
}

// Builds a form body with fields in the given order, repeated names included: the field "a b" with
// the value "&" becomes "a+b=%26".
std::string HttpClient::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  auto escape = [](const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned, since isalnum and the table index need values from 0 to 255. Each byte of
    // a UTF-8 character is handled on its own.
    for (unsigned char c : s) {
      if (isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') out += static_cast<char>(c);
      else if (c == ' ') out += '+';
      else {
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
      }
    }
    return out;
  };
  std::string body;
  for (auto& [k, v] : fields) {
    // Every field adds at least an "=", so an empty body reliably marks the first one, even if its
    // name is empty.
    if (!body.empty()) body += '&';
    body += escape(k) + "=" + escape(v);
  }
  return body;
}

// Percent-encodes one value for an address. Unlike EncodeForm, a space becomes "%20" and not "+",
// "~" stays as it is and "*" is escaped.
std::string HttpClient::EscapeDataString(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // ASCII only: the locale's idea of a letter must not decide what a query carries.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                 c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits give the first digit and the low four the second: a slash, 0x2F,
      // becomes "%2F".
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
