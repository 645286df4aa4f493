#pragma once
#include "program/context.h"

namespace korvant::shell {

// The program's version as the about box shows it.
struct ProgramVersion {
    int major = 1, minor = 0, revision = 0;
};

// The about box "frmAbout": title, version, and the system-information button, which finds
// no such tool on this platform and says so.
class AboutBox {
public:
    explicit AboutBox(program::Context& ctx, ProgramVersion version = {});

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();

private:
    platform::Form& window() const { return ctx_.windows["frmAbout"]; }
    program::Context& ctx_;
    ProgramVersion version_;
};

} // namespace korvant::shell
