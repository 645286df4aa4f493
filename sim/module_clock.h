#pragma once
// The module's clock and its radio clock. The true time (what the radio clock receives)
// runs with the event loop from a given start; the module's own clock runs beside it at the
// offset the PC last set, or follows the radio clock while that is on and synchronised.
#include "platform/loop/event_loop.h"
#include "sim/civil_time.h"

namespace korvant::sim {

class ModuleClock {
public:
    // trueTimeNow: the true time in seconds (toSeconds) at loop time nowMs.
    ModuleClock(long long trueTimeNow, platform::Millis nowMs) : trueAtLoopZero_(trueTimeNow - nowMs / 1000) {}

    long long trueTime(platform::Millis nowMs) const { return trueAtLoopZero_ + nowMs / 1000; }
    long long moduleTime(platform::Millis nowMs) const
    {
        return followsRadio() ? trueTime(nowMs) : trueTime(nowMs) + offset_;
    }
    void set(long long time, platform::Millis nowMs) { offset_ = time - trueTime(nowMs); }
    bool wasSet() const { return set_; }
    void markSet() { set_ = true; }

    bool radioOn() const { return radioOn_; }
    bool radioSynchronised() const { return radioSynchronised_; }
    bool followsRadio() const { return radioOn_ && radioSynchronised_; }
    // Leaving the radio time keeps the clock where the radio had put it.
    void setRadioOn(bool on) { keepTimeWhile([&] { radioOn_ = on; }); }
    void setRadioSynchronised(bool synchronised) { keepTimeWhile([&] { radioSynchronised_ = synchronised; }); }

private:
    template <class F> void keepTimeWhile(F change)
    {
        const bool followed = followsRadio();
        change();
        if (followed && !followsRadio()) offset_ = 0;
    }

    long long trueAtLoopZero_;
    long long offset_ = 0;
    bool set_ = false;
    bool radioOn_ = false;
    bool radioSynchronised_ = true;
};

} // namespace korvant::sim
