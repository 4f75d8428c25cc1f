/*
 * Hashes memory or a file with nettle's SHA-256 and turns the 32 raw bytes into hexadecimal text.
 * Both hashing paths end in Hex, and comparison goes through IsDigest first, so only well-formed
 * digests can match.
 */
#include "engine/platform/Sha256.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {
namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

std::string Sha256::Hex(const uint8_t* digest) {
  // The high four bits come first: byte 0xAF gives 10 and 15, so "af".
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(2 * SHA256_DIGEST_SIZE);
  for (int i = 0; i < SHA256_DIGEST_SIZE; ++i) {
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 15];
  }
  return out;
}
std::string Sha256::OfBytes(const void* data, size_t size) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, size, static_cast<const uint8_t*>(data));
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  return Hex(digest);
}

std::optional<std::string> Sha256::OfFile(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = file.string() + ": " + why;
    return std::nullopt;
  };
  // O_NONBLOCK: a FIFO put in the file's place must not hang the game.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  // The check is made on the open descriptor, so it covers the very file that is read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  sha256_ctx ctx;
  sha256_init(&ctx);
  std::vector<uint8_t> buffer(1 << 20);
  while (true) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    // A signal interrupted the read before any data came; the hash state is untouched, so the read
    // is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The text is taken before close, which may overwrite errno.
      std::string why = std::strerror(errno);
      ::close(fd);
      return fail(why);
    }
    if (n == 0) break;
    sha256_update(&ctx, static_cast<size_t>(n), buffer.data());
  }
  ::close(fd);
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, sizeof digest, digest);
  return Hex(digest);
}

bool Sha256::IsDigest(const std::string& text) {
  if (text.size() != 2 * SHA256_DIGEST_SIZE) return false;
  for (char c : text) {
    char l = Lower(c);
    if (!((l >= '0' && l <= '9') || (l >= 'a' && l <= 'f'))) return false;
  }
  return true;
}

bool Sha256::Same(const std::string& a, const std::string& b) {
  // Two equal texts that are not digests, such as two empty ones, do not count as the same.
  if (!IsDigest(a) || !IsDigest(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace engine
