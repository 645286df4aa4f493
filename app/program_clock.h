#pragma once
// The computer's clock as the program sees it. Against the built-in simulator the module's
// radio clock is no real time source, so the program may read the clock but not set it:
// the refusal is logged like a missing right would be.
#include "platform/loop/system_clock.h"

namespace korvant::app {

class ProgramClock : public platform::Clock {
public:
    ProgramClock(platform::EventLoop& loop, bool maySet) : system_(loop), maySet_(maySet) {
        system_.onTimeChanged = [this] {
            if (onTimeChanged) onTimeChanged();
        };
    }
    platform::DateTime now() const override { return system_.now(); }
    bool setSystemTime(const platform::DateTime& t) override { return maySet_ && system_.setSystemTime(t); }

private:
    platform::SystemClock system_;
    bool maySet_;
};

} // namespace korvant::app
