#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
constexpr double kDefaultTimeoutSeconds = 30;
constexpr size_t kDefaultMaxBody = 16u << 20;

struct Job {
  HttpRequest request;
  HttpClient::Answer answer;
  uint64_t worldId = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpResponse response;
  size_t cap = kDefaultMaxBody;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Job() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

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

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::deque<std::unique_ptr<Job>> incoming;
  std::map<CURL*, std::unique_ptr<Job>> running;
  std::atomic<size_t> inFlight{0};
  bool stop = false;
  std::thread worker;

  void Run();
  void Start(std::unique_ptr<Job> job);
  void Finish(CURL* easy, CURLcode result);
};

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() : impl_(new Impl) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
  impl_->worker = std::thread([this] { impl_->Run(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  for (auto& [easy, job] : impl_->running) curl_multi_remove_handle(impl_->multi, easy);
  impl_->running.clear();
  impl_->incoming.clear();
  curl_multi_cleanup(impl_->multi);
  delete impl_;
}

size_t HttpClient::inFlight() const { return impl_->inFlight.load(); }

std::optional<std::string> HttpClient::CheckSettings(const Settings& s) {
  if (const nlohmann::json* t = s.Find("http.timeoutSeconds")) {
    if (!t->is_number() || !(t->get<double>() >= kMinTimeoutSeconds && t->get<double>() <= kMaxTimeoutSeconds))
      return "the setting http.timeoutSeconds must be a number of seconds from 1 to 300, not " + t->dump();
  }
  if (const nlohmann::json* b = s.Find("http.maxBodyBytes")) {
    bool whole = b->is_number_integer() && !(b->is_number_unsigned() && b->get<uint64_t>() > uint64_t(kMaxBodyBytes));
    if (!whole || b->get<long long>() < kMinBodyBytes || b->get<long long>() > kMaxBodyBytes)
      return "the setting http.maxBodyBytes must be a whole number of bytes from 1024 to 1073741824, not " + b->dump();
  }
  return std::nullopt;
}

void HttpClient::Send(HttpRequest request, Answer answer) {
  auto job = std::make_unique<Job>();
  const Settings& s = Settings::Current();
  // The start refuses settings outside their ranges; what reaches here (a setting changed
  // during the run, a request's own value) still never switches a limit off.
  double timeout = request.timeoutSeconds != 0 ? request.timeoutSeconds : s.GetDouble("http.timeoutSeconds", kDefaultTimeoutSeconds);
  if (!(timeout >= 0.001 && timeout <= kMaxTimeoutSeconds)) {
    Log::Error("Web request time-out of " + std::to_string(timeout) + " s is out of range; using " +
               std::to_string(static_cast<int>(kDefaultTimeoutSeconds)) + " s");
    timeout = kDefaultTimeoutSeconds;
  }
  request.timeoutSeconds = timeout;
  if (request.maxBodyBytes == 0) {
    long long cap = s.GetInt("http.maxBodyBytes", static_cast<long long>(kDefaultMaxBody));
    request.maxBodyBytes = cap > 0 && cap <= kMaxBodyBytes ? static_cast<size_t>(cap) : kDefaultMaxBody;
  }
  job->cap = request.maxBodyBytes;
  job->request = std::move(request);
  job->answer = std::move(answer);
  job->worldId = World::Exists() ? World::Current().id() : 0;
  impl_->inFlight.fetch_add(1);
  {
    std::lock_guard lock(impl_->mutex);
    impl_->incoming.push_back(std::move(job));
  }
  curl_multi_wakeup(impl_->multi);
}

void HttpClient::Impl::Start(std::unique_ptr<Job> job) {
  CURL* e = curl_easy_init();
  job->easy = e;
  const HttpRequest& r = job->request;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  const char* protocols = r.allowFile ? "http,https,file" : "http,https";
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(r.timeoutSeconds * 1000)));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->cap));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, job.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job->errorBuffer);
  curl_easy_setopt(e, CURLOPT_PRIVATE, job.get());
  if (r.method == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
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

void HttpClient::Impl::Finish(CURL* easy, CURLcode result) {
  auto it = running.find(easy);
  if (it == running.end()) return;
  std::unique_ptr<Job> job = std::move(it->second);
  running.erase(it);
  curl_multi_remove_handle(multi, easy);
  HttpResponse& resp = job->response;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &resp.status);
  if (result == CURLE_OK) {
    resp.completed = true;
  } else {
    resp.completed = false;
    if (job->tooLarge || result == CURLE_FILESIZE_EXCEEDED)
      resp.error = "answer larger than " + std::to_string(job->cap) + " bytes";
    else
      resp.error = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(result);
    resp.body.clear();
  }
  auto answer = std::move(job->answer);
  uint64_t world = job->worldId;
  // A request counts as in flight until its answer has run (or been dropped with its world),
  // so "nothing in flight" also means "every answer delivered".
  std::shared_ptr<void> done(nullptr, [this](void*) { inFlight.fetch_sub(1); });
  if (answer)
    World::PostTo(world, [answer = std::move(answer), resp = std::move(resp), done]() mutable { answer(std::move(resp)); });
}

void HttpClient::Impl::Run() {
  while (true) {
    std::deque<std::unique_ptr<Job>> fresh;
    {
      std::lock_guard lock(mutex);
      if (stop) return;
      fresh.swap(incoming);
    }
    for (auto& j : fresh) Start(std::move(j));
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
      if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

std::string HttpClient::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
  auto escape = [](const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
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
    if (!body.empty()) body += '&';
    body += escape(k) + "=" + escape(v);
  }
  return body;
}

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
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace engine
