#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Writes to a temporary file in the same folder, flushes it to disk and renames it over the
// target, so a crash leaves either the old file or the new one. False (and a log line) on failure.
bool WriteFileAtomic(const std::filesystem::path& path, const std::string& bytes);
std::optional<std::string> ReadFile(const std::filesystem::path& path);
// Moves a damaged file aside (kept, never deleted); returns the new path or empty.
std::filesystem::path MoveAside(const std::filesystem::path& path);

}  // namespace engine
