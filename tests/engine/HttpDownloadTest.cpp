// Downloads into a file: the body lands under the target's name only when complete, progress
// follows the announced length, and every way a download can fail leaves no .part file and
// no change to what was there before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/platform/Sha256.h"
#include "support/Harness.h"
#include "support/LoopbackServer.h"

namespace {

using engine::HttpClient;
using engine::HttpDownload;
using engine::HttpDownloadRequest;
using testing_support::Harness;
using testing_support::LoopbackServer;
using testing_support::TempDir;

// Binary mode keeps the bytes as they are, so the comparison with the earlier target is exact.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The content is computed from the index, so the handler and the test build the same bytes without
// sharing them. It starts 7, 138, 13 and repeats after 256 bytes, passing through every byte
// value, zero included.
std::string Package(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) & 0xff);
  return s;
}

// The routes offer complete, stalled, oversized, missing and redirected bodies. Tests start a
// download with Start, step the harness through Finish, and only then read the outcome.
class Downloads : public ::testing::Test {
 protected:
  Downloads() {
    auto& s = server.server();
    s.Get("/pkg", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(Package(100000), "application/octet-stream");
    });
    // Half of the body, then a pause the test ends by tearing the server down.
    s.Get("/half", [this](const httplib::Request&, httplib::Response& res) {
      // Announces 1000 bytes but delivers 500. The second call arrives with offset 500, waits, and
      // returns false, which breaks the transfer off.
      res.set_content_provider(1000, "application/octet-stream", [this](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset >= 500) {
          server.WaitOrRelease(20000);
          return false;
        }
        std::string half(500, 'x');
        sink.write(half.data(), half.size());
        return true;
      });
    });
    // A body of unknown length, sent in one piece, then a pause.
    s.Get("/chunked-half", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
        if (offset > 0) {
          server.WaitOrRelease(20000);
          return false;
        }
        std::string part(500, 'y');
        sink.write(part.data(), part.size());
        return true;
      });
    });
    // Eight parts of 1000 bytes without an announced length, so a limit of 5000 can only be
    // noticed in the middle of the body.
    s.Get("/chunked-big", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 8000) {
          sink.done();
          return true;
        }
        std::string part(1000, 'z');
        sink.write(part.data(), part.size());
        return true;
      });
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such package", "text/plain");
    });
    s.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
      server.WaitOrRelease(20000);
      res.set_content("late", "text/plain");
    });
    s.Get("/to-pkg", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.Url("/pkg")); });
    // Another host name for the same server, so the redirect changes the host but stays on this
    // machine.
    s.Get("/to-localhost", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://localhost:" + std::to_string(server.port()) + "/pkg");
    });
    // The client must refuse this redirect before following it, so the test does not depend on an
    // outside host.
    s.Get("/to-outside", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("http://example.com/pkg"); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    s.Get("/loop", [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.Url("/loop")); });
    server.Start();
  }

  // The default limit of 1048576 bytes leaves ample room for the 100000 of /pkg. No digest is
  // passed, so these downloads are judged by the transfer alone.
  std::unique_ptr<HttpDownload> Start(const std::string& url, uint64_t maxBytes = 1 << 20, double stall = 0) {
    return HttpClient::Shared().Download({url, target, maxBytes, stall});
  }
  bool Finish(HttpDownload& d) { return h.StepUntil([&] { return d.done(); }, 20); }
  // The unfinished file sits beside the target under the same name with .part added.
  bool PartLeft() const { return std::filesystem::exists(dir.path() / "app_update.apk.part"); }

  Harness h;
  LoopbackServer server;
  TempDir dir;
  // Built from dir, so dir must stay declared above it: members are initialised in the order of
  // their declaration.
  std::filesystem::path target = dir.path() / "app_update.apk";
};

TEST_F(Downloads, ACompleteBodyIsRenamedToTheTargetWithItsBytes) {
  for (const char* path : {"/pkg", "/to-pkg", "/to-localhost"}) {
    SCOPED_TRACE(path);
    // Without this the file of the previous pass could satisfy the digest check.
    std::filesystem::remove(target);
    auto d = Start(server.Url(path));
    ASSERT_TRUE(Finish(*d));
    EXPECT_TRUE(d->outcome().succeeded) << d->outcome().error;
    // The status is that of the final answer, also for the two paths that start with a redirect.
    EXPECT_EQ(d->outcome().status, 200);
    EXPECT_EQ(d->outcome().bytes, 100000u);
    EXPECT_FLOAT_EQ(d->progress(), 1.0f);
    EXPECT_EQ(engine::Sha256::OfFile(target), engine::Sha256::OfText(Package(100000)));
    EXPECT_FALSE(PartLeft());
  }
}

TEST_F(Downloads, ProgressIsTheShareOfTheAnnouncedLengthAndZeroWithoutOne) {
  struct Case {
    const char* path;
    float progress;
  } cases[] = {{"/half", 0.5f}, {"/chunked-half", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto d = Start(server.Url(c.path));
    // Both routes stop after 500 bytes, so the count stays there while the checks run. 500 of the
    // announced 1000 gives 0.5; without an announced length there is nothing to divide by and
    // progress stays 0.
    ASSERT_TRUE(h.StepUntil([&] { return d->received() == 500; }, 10));
    // Only the .part file exists while the body is coming.
    EXPECT_TRUE(PartLeft());
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(d->done());
    EXPECT_FLOAT_EQ(d->progress(), c.progress);
    // Giving up the handle cancels the download. The client may still be busy with it for some
    // frames, so the leftovers are checked only once nothing is in flight.
    d.reset();
    ASSERT_TRUE(h.StepUntil([] { return HttpClient::Shared().inFlight() == 0; }, 10));
    EXPECT_FALSE(PartLeft()) << "a dropped download leaves its half file";
    EXPECT_FALSE(std::filesystem::exists(target));
  }
}

TEST_F(Downloads, EveryFailureLeavesNoPartFileAndTheEarlierTargetAsItWas) {
  // The limit of 99999 is one byte below the 100000 that /pkg announces. Stalls are tried both
  // before the first byte and after half the body, since a time-out that only covers the wait for
  // the answer would miss the second. A limit of 0 is refused and does not mean unlimited.
  struct Case {
    const char* what;
    std::string url;
    uint64_t maxBytes;
    double stall;
    const char* error;  // a part of the outcome's error text
  } cases[] = {
      {"not found", server.Url("/missing"), 1 << 20, 0, "404"},
      {"refused", "http://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/pkg", 1 << 20, 0, ""},
      {"announced length over the limit", server.Url("/pkg"), 99999, 0, "larger than 99999 bytes"},
      {"unannounced body over the limit", server.Url("/chunked-big"), 5000, 0, "larger than 5000 bytes"},
      {"no byte within the stall time", server.Url("/silent"), 1 << 20, 0.3, "no data for 0.3 s"},
      {"stall after half the body", server.Url("/half"), 1 << 20, 0.3, "no data for 0.3 s"},
      {"redirect to plain http outside this machine", server.Url("/to-outside"), 1 << 20, 0, "refused"},
      {"redirect to a file", server.Url("/to-file"), 1 << 20, 0, "refused"},
      {"endless redirects", server.Url("/loop"), 1 << 20, 0, "too many redirects"},
      {"a protocol other than http", "file:///etc/hostname", 1 << 20, 0, ""},
      {"no size limit", server.Url("/pkg"), 0, 0, "size limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the earlier package is on disk
    // before the download starts.
    std::ofstream(target, std::ios::binary | std::ios::trunc) << "earlier package";
    auto d = Start(c.url, c.maxBytes, c.stall);
    ASSERT_TRUE(Finish(*d));
    EXPECT_FALSE(d->outcome().succeeded);
    EXPECT_FALSE(d->outcome().error.empty());
    EXPECT_NE(d->outcome().error.find(c.error), std::string::npos) << d->outcome().error;
    EXPECT_FALSE(PartLeft());
    EXPECT_EQ(Read(target), "earlier package");
  }
}

TEST_F(Downloads, TheAddressRulesAcceptHttpsAndPlainHttpOnlyOnThisMachine) {
  struct Case {
    const char* url;
    bool loopback, allowed;
  } cases[] = {
      {"https://cdn.example.com/app.apk", false, true},
      {"HTTPS://cdn.example.com/app.apk", false, true},
      {"http://127.0.0.1:8080/app.apk", true, true},
      {"http://127.8.9.10/app.apk", true, true},
      {"http://localhost/app.apk", true, true},
      {"http://[::1]:99/app.apk", true, true},
      {"http://cdn.example.com/app.apk", false, false},
      {"http://127.0.0.1.example.com/app.apk", false, false},
      {"http://user@127.0.0.1@evil.example/app.apk", false, false},
      {"http://127.0.0.1@evil.example/app.apk", false, false},
      {"ftp://127.0.0.1/app.apk", false, false},
      {"file:///sdcard/app.apk", false, false},
      {"https://", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(HttpClient::IsLoopbackUrl(c.url), c.loopback);
    EXPECT_EQ(HttpClient::IsSecureOrLoopbackUrl(c.url), c.allowed);
  }
}

TEST(Sha256, DigestsOfBytesAndFilesAgreeWithTheStandardVectors) {
  EXPECT_EQ(engine::Sha256::OfText(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(engine::Sha256::OfText("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  TempDir dir;
  // Larger than one read of the file.
  const std::string big = Package(3 << 20);
  // The stream is a temporary, so the 3 MiB are flushed and closed before OfFile reads them.
  std::ofstream(dir.path() / "big", std::ios::binary) << big;
  EXPECT_EQ(engine::Sha256::OfFile(dir.path() / "big"), engine::Sha256::OfText(big));
  std::string why;
  // A file that cannot be read yields no digest and a reason in why, so a caller must test the
  // result before using it.
  EXPECT_FALSE(engine::Sha256::OfFile(dir.path() / "none", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(engine::Sha256::OfFile(dir.path(), &why)) << "a folder has no digest";

  const std::string d = engine::Sha256::OfText("abc");
  std::string upper = d;
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_TRUE(engine::Sha256::Same(d, upper));
  EXPECT_FALSE(engine::Sha256::Same(d, engine::Sha256::OfText("abd")));
  // Equal texts are not enough: both must be digests. Otherwise two missing digests would count as
  // a match, and so would the two 63-character texts below.
  EXPECT_FALSE(engine::Sha256::Same("", ""));
  EXPECT_FALSE(engine::Sha256::Same(d.substr(1), d.substr(1)));
  // The right length of 64, but g is not a hexadecimal digit.
  EXPECT_FALSE(engine::Sha256::IsDigest(std::string(64, 'g')));
}

}  // namespace

namespace {

// The digest is compared before the rename, so a body that does not match must leave neither the
// target nor the .part file.
TEST_F(Downloads, ABodyWithoutTheDigestAskedForNeverTakesTheTargetsName) {
  const std::string right = engine::Sha256::OfText(Package(100000));
  std::string upper = right;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Capitals are accepted, a prefix such as "sha256:" is not. An empty digest that is asked for
  // fails too, unlike the downloads made through Start, which ask for none.
  struct Case {
    const char* what;
    std::string digest;
    bool ok;
  } cases[] = {
      {"the body's digest", right, true},
      {"the same in capitals", upper, true},
      {"another digest", engine::Sha256::OfText("other"), false},
      {"an empty digest", "", false},
      {"not a digest", "sha256:" + right, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts without a target, so its existence afterwards depends on this row alone.
    std::filesystem::remove(target);
    HttpDownloadRequest r{server.Url("/to-pkg"), target, 1 << 20, 0, c.digest};
    auto d = HttpClient::Shared().Download(r);
    ASSERT_TRUE(Finish(*d));
    EXPECT_EQ(d->outcome().succeeded, c.ok) << d->outcome().error;
    EXPECT_EQ(d->outcome().digestMismatch, !c.ok);
    // The digest of the received bytes is reported on a mismatch as well, so a caller can show
    // what arrived instead.
    EXPECT_EQ(d->outcome().sha256, right) << "the digest of what arrived, after the redirect";
    EXPECT_EQ(std::filesystem::exists(target), c.ok);
    EXPECT_FALSE(PartLeft());
  }
}

}  // namespace
