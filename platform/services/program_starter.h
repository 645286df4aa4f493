#pragma once
// Starting another program by a command line, without waiting for it: the help viewer with
// a help file, the installer. Returns whether something was started.
#include <string>

namespace korvant::platform {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    virtual bool start(const std::string& commandLine) = 0;
};

} // namespace korvant::platform
