#pragma once
// "berecht.dat" in the data folder: read as a whole, rewritten as a whole (temporary file,
// then rename). A missing file counts as empty and is created, readable and writable by
// its owner only, since it holds the users' passwords.
#include "platform/text/data_folder.h"
#include "shell/users/users_file.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvant::shell::users {

class UsersStore {
public:
    explicit UsersStore(platform::DataFolder& data) : data_(data) {}

    // Creates the file when it is missing. False with error() when that fails.
    bool ensureExists();
    // The stored users; nullopt with error() when the file cannot be read (with the system's
    // reason) or created. A file that could not be read is never saved over: every save
    // follows a load of the same action.
    std::optional<std::vector<Benutzersatz>> load();
    bool save(const std::vector<Benutzersatz>& records);

    const std::string& error() const { return error_; }
    // The last load found the file there but not readable: a save that needed it says so
    // with notReplaced(), which names the file.
    bool unreadable() const { return unreadable_; }
    std::string notReplaced() const;

    // Told the message (as error() has it) each time a load finds the file there but not
    // readable, and each time a save fails, for the event list and the activity log. It is
    // told before anything shows the message in a box: the program's end may come while the
    // box is open, and after its last log line nothing is written.
    std::function<void(const std::string&)> fehlerProtokollieren;

private:
    platform::DataFolder& data_;
    std::string error_;
    bool unreadable_ = false; // the last load found the file there but not readable
};

} // namespace korvant::shell::users
