#pragma once
// Replacing a small file so that a crash or a full disk at any moment leaves either the
// old file or the new one, never a mixture: the bytes go to a temporary file in the same
// folder, are flushed to the disk, and the temporary file is renamed over the old one.
#include <filesystem>
#include <string>

namespace korvant::platform {

// Returns "" on success, else a message saying what failed; the old file is then untouched
// and no temporary file is left behind.
std::string replaceFileAtomically(const std::filesystem::path& path, const std::string& bytes);

} // namespace korvant::platform
