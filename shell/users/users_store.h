#pragma once
// "berecht.dat" in the data folder: read as a whole, rewritten as a whole (temporary file,
// then rename). A missing file counts as empty and is created, readable and writable by
// its owner only, since it holds the users' passwords.
#include "platform/text/data_folder.h"
#include "shell/users/users_file.h"

#include <optional>
#include <string>
#include <vector>

namespace korvant::shell::users {

class UsersStore {
public:
    explicit UsersStore(platform::DataFolder& data) : data_(data) {}

    // Creates the file when it is missing. False with error() when that fails.
    bool ensureExists();
    // The stored users; nullopt with error() when the file cannot be read or created.
    std::optional<std::vector<Benutzersatz>> load();
    bool save(const std::vector<Benutzersatz>& records);

    const std::string& error() const { return error_; }

private:
    platform::DataFolder& data_;
    std::string error_;
};

} // namespace korvant::shell::users
