/*
 * Turns a FaultPlan into repeating timers on the event loop. start adds one entry for each pace
 * with a positive period, and each entry's timer calls fire every period. A switched fault writes
 * a field of the installation's Faults, with off timed lasting later; a one-off event calls the
 * installation. stop cancels every timer and switches off any fault that is on now.
 */
#include "sim/fault_schedule.h"

#include "sim/installation.h"

namespace korvant::sim {

FaultSchedule::FaultSchedule(platform::EventLoop& loop, Installation& installation, FaultPlan plan)
    : loop_(loop), installation_(installation), plan_(plan)
{
}

FaultSchedule::~FaultSchedule() { stop(); }

void FaultSchedule::start()
{
    // Clears earlier entries and timers, so start can be called again.
    stop();
    Faults& f = installation_.faults();
    repeat(plan_.refuse, [&f] { f.refuse = true; }, [&f] { f.refuse = false; });
    repeat(plan_.silence, [&f] { f.silent = true; }, [&f] { f.silent = false; });
    const platform::Millis ms = plan_.delayMs;
    repeat(plan_.delay, [&f, ms] { f.extraDelay = ms; }, [&f] { f.extraDelay = 0; });
    repeat(plan_.noise, [this] { installation_.sendNoise(Installation::kNoiseBurst); }, {});
    repeat(plan_.lineBreak, [this] { installation_.breakLine(); }, {});
    repeat(plan_.restart, [this] { installation_.restart(); }, {});
}

void FaultSchedule::stop()
{
    for (Entry& e : entries_) {
        loop_.cancel(e.tick);
        loop_.cancel(e.end);
        // A nonzero end means the fault is on and its off was still to come.
        if (e.end != 0 && e.off) e.off(); // a switched fault does not stay on
    }
    entries_.clear();
}

void FaultSchedule::repeat(Pace pace, std::function<void()> on, std::function<void()> off)
{
    if (pace.every <= 0) return;
    entries_.push_back({pace, std::move(on), std::move(off)});
    // The timers capture the index, not a reference, because later push_backs may move the
    // entries.
    const std::size_t i = entries_.size() - 1;
    entries_[i].tick = loop_.callLater(pace.every, [this, i] { fire(i); });
}

void FaultSchedule::fire(std::size_t i)
{
    Entry& e = entries_[i];
    e.on();
    if (e.off && e.pace.lasting > 0) {
        // If lasting is not shorter than every, each firing pushes the end back, so the fault
        // stays on.
        loop_.cancel(e.end);
        e.end = loop_.callLater(e.pace.lasting, [this, i] {
            entries_[i].end = 0;
            entries_[i].off();
        });
    }
    e.tick = loop_.callLater(e.pace.every, [this, i] { fire(i); });
}

} // namespace korvant::sim
