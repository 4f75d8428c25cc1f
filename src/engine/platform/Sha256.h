#pragma once
// SHA-256 digests as 64 lower-case hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class Sha256 {
 public:
  static std::string OfBytes(const void* data, size_t size);
  static std::string OfText(const std::string& text) { return OfBytes(text.data(), text.size()); }
  // The digest of a regular file, read in pieces; nothing (with the reason) when it cannot be
  // read whole.
  static std::optional<std::string> OfFile(const std::filesystem::path& file, std::string* error = nullptr);
  // Whether a text is a digest in that form (case ignored), and the two compared as digests.
  static bool IsDigest(const std::string& text);
  static bool Same(const std::string& a, const std::string& b);
  // A finished 32-byte digest in the text form above (lower-case hex).
  static std::string Hex(const uint8_t* digest);
};

}  // namespace engine
