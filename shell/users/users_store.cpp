/*
 * Keeps the users file in the data folder: ensureExists creates it empty when missing, load reads
 * and splits it and records whether it was unreadable, and save rewrites it whole through the data
 * folder. Failures leave their text in error_, and an unreadable file or a failed save also goes
 * to fehlerProtokollieren.
 */
#include "shell/users/users_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace korvant::shell::users {

bool UsersStore::ensureExists() {
    if (data_.exists(kUsersFile)) return true;
    const std::string path = data_.resolve(kUsersFile).string();
    // Opened only to create the file, without truncating, and closed at once; the process umask
    // can narrow 0600 further.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = "Datei " + path + " konnte nicht angelegt werden: " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

std::optional<std::vector<Benutzersatz>> UsersStore::load() {
    unreadable_ = false;
    if (!ensureExists()) return std::nullopt;
    std::string bytes;
    const platform::ReadResult r = data_.readWhole(kUsersFile, bytes);
    unreadable_ = r.unreadable();
    if (!r.read()) {
        // A failed read of a file that is not unreadable is reported with the system's text for a
        // missing file.
        error_ = platform::readError(data_.resolve(kUsersFile), r.unreadable() ? r.reason : std::strerror(ENOENT));
        if (r.unreadable() && fehlerProtokollieren) fehlerProtokollieren(error_);
        return std::nullopt;
    }
    return parseUsersFile(bytes);
}

std::string UsersStore::notReplaced() const { return platform::notReplacedMessage(data_.resolve(kUsersFile)); }

bool UsersStore::save(const std::vector<Benutzersatz>& records) {
    // A new file would get the usual permissions from the rewrite; create it first so it
    // starts out as the owner's only.
    if (!ensureExists()) {
        if (fehlerProtokollieren) fehlerProtokollieren(error_);
        return false;
    }
    const auto result = data_.rewriteBytes(kUsersFile, encodeUsersFile(records));
    if (result.ok) return true;
    error_ = result.error;
    if (fehlerProtokollieren) fehlerProtokollieren(error_);
    return false;
}

} // namespace korvant::shell::users
