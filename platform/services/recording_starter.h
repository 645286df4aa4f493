#pragma once
// The program starter of the tests: remembers every command line and starts nothing.
#include "platform/services/program_starter.h"

#include <string>
#include <vector>

namespace korvant::platform {

class RecordingStarter : public ProgramStarter {
public:
    bool start(const std::string& commandLine) override {
        started_.push_back(commandLine);
        return result_;
    }
    const std::vector<std::string>& started() const { return started_; }
    // What start answers; true unless a test plays a program that cannot be started.
    void answer(bool result) { result_ = result; }

private:
    std::vector<std::string> started_;
    bool result_ = true;
};

} // namespace korvant::platform
