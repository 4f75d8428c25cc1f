#pragma once
// The errors of the configuration tables. Each is "an error" in the game's rules: it leaves
// the operation that asked, and the engine's exception barrier logs it.
#include <stdexcept>
#include <string>

class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A lookup by id, index, key or level that has no row (and no default).
class MissingRowError : public ConfigError {
 public:
  using ConfigError::ConfigError;
};

// A table text (or the merged asset) that does not read as its format says.
class TableFormatError : public ConfigError {
 public:
  using ConfigError::ConfigError;
};

// A reader asked of the registry by a class that is not registered, or registered as another class.
class HelperNotFoundError : public ConfigError {
 public:
  using ConfigError::ConfigError;
};

// A parameter value text that does not read as the getter's type.
class ParameterFormatError : public ConfigError {
 public:
  using ConfigError::ConfigError;
};
