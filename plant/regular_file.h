#pragma once
// A data file of the plant is read only when it is a regular file (or a folder, which says
// so when opened). A named pipe, a socket or a device in a file's place would keep its
// opening or its reading waiting for ever, where no stop request can end it.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace korvant::plant {

// The reason not to open the path, when something other than a file or a folder is there.
inline std::optional<std::string> keineDatei(const std::filesystem::path& pfad) {
    std::error_code ec;
    const auto art = std::filesystem::status(pfad, ec).type();
    if (ec || art == std::filesystem::file_type::not_found || art == std::filesystem::file_type::regular ||
        art == std::filesystem::file_type::directory)
        return std::nullopt;
    return std::string("not a regular file");
}

} // namespace korvant::plant
