/*
 * The new bytes are written to a hidden temporary file that mkostemp creates beside the target;
 * that file is then flushed and closed, and renamed over the target. The first step that fails
 * sets the message, the temporary file is unlinked, and the message is returned. On success an
 * empty string is returned after the folder is flushed so the rename is on disk too. failure
 * formats each message from errno with strerror.
 */
#include "platform/services/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace korvant::platform {
namespace {

std::string failure(const std::string& what, const std::filesystem::path& p, int err) {
    return what + " " + p.string() + ": " + std::strerror(err);
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR is
// retried, and any other error returns false with errno left for the caller.
bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string replaceFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
    // A bare file name uses ".", so the temporary file always sits in the target's folder, where
    // rename can replace the target.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // For example "cfg/app.ini" gives "cfg/.app.ini.XXXXXX"; mkostemp rewrites the six X's in
    // place, so the name needs a writable NUL-terminated buffer.
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');

    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return failure("cannot create a temporary file in", folder, errno);
    const std::filesystem::path temp(name.data());

    std::string error;
    if (!writeAll(fd, bytes)) error = failure("cannot write", temp, errno);
    else if (::fsync(fd) != 0) error = failure("cannot flush", temp, errno);
    // The descriptor is closed even after a failed write or flush; a close error is reported only
    // if nothing failed before it.
    if (::close(fd) != 0 && error.empty()) error = failure("cannot close", temp, errno);
    if (error.empty() && ::rename(temp.c_str(), path.c_str()) != 0)
        error = failure("cannot replace", path, errno);
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself reaches the disk with the folder's entry.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace korvant::platform
