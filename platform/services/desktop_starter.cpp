/*
 * Turns a parsed start line into a detached process. A document is handed to the opener program as
 * one absolute path argument, and a program line runs the found executable itself. Both lookups go
 * through findFileIgnoringCase, which scans the folder for a name differing only in ASCII case
 * when the exact name is missing. spawnDetached forks twice so that the started program outlives
 * this process unwaited. A close-on-exec pipe tells the parent whether the exec succeeded:
 * end-of-file with no bytes means success, and an errno value means failure.
 */
#include "platform/services/desktop_starter.h"

#include "platform/services/command_line.h"
#include "platform/services/ascii_case.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korvant::platform {
namespace {

// With an error_code, is_regular_file never throws, so a missing path is just false.
bool isExecutableFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// Example: "Tools/Setup.EXE" is first sought as written, in any case; failing that, "Tools/Setup"
// is sought.
std::optional<std::filesystem::path> findProgram(const std::filesystem::path& p) {
    if (auto f = findFileIgnoringCase(p); f && isExecutableFile(*f)) return f;
    const std::string name = p.filename().string();
    // The size test keeps a bare ".exe" from being cut down to an empty name.
    if (name.size() > 4 && asciiLower(name.substr(name.size() - 4)) == ".exe")
        if (auto f = findFileIgnoringCase(p.parent_path() / name.substr(0, name.size() - 4));
            f && isExecutableFile(*f))
            return f;
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& p) {
    std::error_code ec;
    if (p.empty()) return std::nullopt;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    // A bare name is looked for in the current folder.
    const auto folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
    const std::string want = asciiLower(p.filename().string());
    // An error opening or advancing the iterator ends the scan instead of throwing; the first
    // match in directory order wins.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (asciiLower(it->path().filename().string()) == want &&
            std::filesystem::is_regular_file(it->path(), ec))
            return p.has_parent_path() ? it->path() : it->path().filename();
    return std::nullopt;
}

bool spawnDetached(const std::vector<std::string>& args) {
    if (args.empty() || args[0].empty()) return false;
    // Everything the children need is made before the fork: after it only calls that are
    // safe in a forked child of a threaded program are made.
    std::vector<char*> argv;
    // The strings live in args until execvp; the const_cast only fits execvp's signature.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int report[2]; // the exec's failure comes back through here; success closes it
    // O_CLOEXEC closes the write end in the grandchild when exec succeeds, so the parent reads
    // end-of-file; a failed exec writes errno first.
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        // The grandchild is orphaned when this middle process exits, so the parent only ever waits
        // for the middle process.
        if (grandchild != 0) { // the middle process ends at once, so nobody waits for the program
            if (grandchild < 0) {
                const int e = errno;
                [[maybe_unused]] auto w = ::write(report[1], &e, sizeof e);
            }
            ::_exit(0);
        }
        // Signal mask and ignored signals survive exec, so they are reset for the program to start
        // with defaults.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        ::sigaction(SIGPIPE, &dfl, nullptr);
        // If open returns 0, stdin was closed and /dev/null already sits there.
        if (const int in = ::open("/dev/null", O_RDONLY); in >= 0 && in != 0) {
            ::dup2(in, 0);
            ::close(in);
        }
        ::execvp(argv[0], argv.data());
        const int e = errno;
        [[maybe_unused]] auto w = ::write(report[1], &e, sizeof e);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    // This returns quickly because the middle process exits at once, and reaping it leaves no
    // zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t n;
    // The read returns only once every write end is closed, which happens after the grandchild has
    // exec'd or exited.
    do n = ::read(report[0], &error, sizeof error);
    while (n < 0 && errno == EINTR);
    ::close(report[0]);
    // A read error also counts as failure.
    return n == 0;
}

bool DesktopStarter::start(const std::string& commandLine) {
    const StartRequest request = parseCommandLine(commandLine);
    std::error_code ec;
    switch (request.kind) {
    case StartRequest::Kind::Nothing: return false;
    case StartRequest::Kind::OpenDocument:
        if (auto file = findFileIgnoringCase(request.path)) {
            // Absolute, so that no file name can pass for an option of the opener.
            const auto path = std::filesystem::absolute(*file, ec);
            return !ec && spawnDetached({opener_, path.string()});
        }
        return false;
    case StartRequest::Kind::RunProgram:
        if (auto program = findProgram(request.path)) {
            // An absolute path holds a "/", so execvp runs exactly the found file and does not
            // search PATH.
            const auto path = std::filesystem::absolute(*program, ec);
            return !ec && spawnDetached({path.string()});
        }
        return false;
    }
    // Reached only by a kind outside the enumerators.
    return false;
}

} // namespace korvant::platform
