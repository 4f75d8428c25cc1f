#pragma once
// Date texts that read back on every device: one fixed United States form, written and read
// with the "en-US" culture whatever the device's language.
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/DateTime.h"

// A text that is not a date-time in the form asked for.
class DateFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a culture contributes to date texts here: the day-half designators.
struct DateCulture {
  std::string name;
  std::string amDesignator;
  std::string pmDesignator;
};

class TimeCrossPlatformHelper {
 public:
  static const DateCulture US_CULTURE;
  static const DateCulture INVARIANT_CULTURE;

  // The stored form "M/d/yyyy h:mm:ss tt"; with `useUTC` converted to universal time first.
  static std::string ToStringUSFormat(const DateTime& dateTime, bool useUTC);
  // Exact parse of the stored form, then the variants. An empty text is an error
  // (std::invalid_argument); a text no parse accepts is a DateFormatError.
  static DateTime ParseUSFormat(const std::string& text, bool assumeLocalTime);
  static DateTime TryParseUSFormatVariants(const std::string& text);

  // Custom patterns of the tokens M MM d dd yyyy h hh H HH m mm s ss tt and literal characters.
  static std::string Format(const DateTime& dateTime, std::string_view pattern, const DateCulture& culture);
  static bool TryParseExact(std::string_view text, std::string_view pattern, const DateCulture& culture,
                            DateTimeKind kind, DateTime& out);
  // The lenient parse: the usual US and ISO 8601 forms, blanks around the text allowed.
  static DateTime Parse(const std::string& text, const DateCulture& culture);
};
