/*
 * Finds the login name of the real user id in the password database, falling back to the USER
 * environment variable and then to "".
 */
#include "platform/services/user_info.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace korvant::platform {
namespace {

std::optional<std::string> passwdName() {
    std::vector<char> buf(1024);
    for (;;) {
        passwd pw{};
        passwd* found = nullptr;
        const int rc = ::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found);
        // On ERANGE the buffer grows fourfold: 1024, 4096 and so on up to 1048576 bytes. An ERANGE
        // at that size gives nullopt.
        if (rc == ERANGE && buf.size() < (1u << 20)) {
            buf.resize(buf.size() * 4);
            continue;
        }
        if (rc == 0 && found && pw.pw_name) return std::string(pw.pw_name);
        return std::nullopt;
    }
}

} // namespace

std::string chooseUserName(const std::optional<std::string>& fromPasswd, const char* fromEnvironment) {
    // An empty database name counts as none, so the environment value is used instead.
    if (fromPasswd && !fromPasswd->empty()) return *fromPasswd;
    return fromEnvironment ? std::string(fromEnvironment) : std::string();
}

std::string SystemUserInfo::userName() { return chooseUserName(passwdName(), std::getenv("USER")); }

} // namespace korvant::platform
