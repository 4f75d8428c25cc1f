#pragma once
// The container of a local save file: one serialised string record, in the binary record
// format the files have always used (stream header, one string object holding the codec
// output, end of stream). Integers are little-endian; the string length is a 7-bit
// variable-length integer, least significant group first.
#include <optional>
#include <string>

class SaveContainer {
 public:
  // The bytes of a file holding `text`.
  static std::string Write(const std::string& text);
  // The text held by `bytes`; none (with the reason in `reason`) when they are not one whole
  // container: wrong header or tags, a length prefix of more than 5 bytes, beyond the end of
  // the file or over the format's 31-bit limit, no end tag, or bytes after it.
  static std::optional<std::string> Read(const std::string& bytes, std::string* reason = nullptr);
};
