#pragma once
// The program starter of a real run. A help line opens its help file with the desktop's
// opener (xdg-open) when the file exists; a program line starts the program when it names
// an executable file (a name ending in ".exe" is also looked for without it). Names are
// matched without regard to ASCII case when the exact name is missing, as the data folder
// matches them. Nothing ever goes through a shell: the file is handed over as one argument,
// and the started program runs detached in its own session, not waited for.
#include "platform/services/program_starter.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvant::platform {

class DesktopStarter : public ProgramStarter {
public:
    // opener: the program that opens a document (found through PATH).
    explicit DesktopStarter(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
    bool start(const std::string& commandLine) override;

private:
    std::string opener_;
};

// The existing file of that name: the exact one, else the one in the same folder whose
// name differs only in ASCII case.
std::optional<std::filesystem::path> findFileIgnoringCase(const std::filesystem::path& p);

// Starts args[0] (searched in PATH when it holds no "/") with the other arguments, detached.
// True once the program has been started (its exec succeeded); false when it could not be.
bool spawnDetached(const std::vector<std::string>& args);

} // namespace korvant::platform
