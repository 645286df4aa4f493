/*
 * Drives card presentations through the event loop: start cancels any earlier run and arms one
 * callback per terminal slot. Each firing counts one more card, presents it at its slot's terminal
 * with the next card number and arms the slot again, until done() holds or stop cancels what is
 * pending. bookingEventLine renders a booking event as one text line.
 */
#include "sim/booking_load.h"

#include <cmath>
#include <cstdio>

#include "sim/installation.h"
#include "sim/module_messages.h"

namespace korvant::sim {

std::string bookingEventLine(const BookingEvent& e)
{
    const char* kind = e.kind == BookingEvent::Kind::Stored ? "generated"
        : e.kind == BookingEvent::Kind::Acknowledged    ? "acknowledged"
                                                        : "overwritten";
    const CivilTime& t = e.booking.at;
    char at[32];
    // Two-digit year: 2024 gives "24".
    std::snprintf(at, sizeof at, "%02d-%02d-%02d %02d:%02d:%02d", t.year % 100, t.month, t.day, t.hour, t.minute,
        t.second);
    return std::string(kind) + " terminal " + std::to_string(e.terminal) + " record " + threeDigits(e.booking.number)
        + " card " + e.booking.prefix + " " + e.booking.card + " code " + std::string(1, e.booking.code) + " at " + at;
}

BookingLoad::BookingLoad(platform::EventLoop& loop, Installation& installation, LoadPlan plan)
    : loop_(loop), installation_(installation), plan_(std::move(plan))
{
    // An empty list is filled with every reachable terminal from 1 to 8, in that order.
    if (plan_.terminals.empty())
        for (int n = 1; n <= 8; ++n)
            if (installation_.terminal(n).reachable()) plan_.terminals.push_back(n);
}

// Cancels pending callbacks, which capture this, before the object goes.
BookingLoad::~BookingLoad() { stop(); }

std::string BookingLoad::cardNumber(long long n)
{
    char buf[24];
    // The modulus keeps fifteen digits: card 1 gives "000000000000001".
    std::snprintf(buf, sizeof buf, "%015lld", n % 1'000'000'000'000'000LL);
    return buf;
}

void BookingLoad::start()
{
    // Cancels a running load first, so a restart never leaves an old callback armed.
    stop();
    calls_.assign(plan_.terminals.size(), 0);
    for (std::size_t i = 0; i < plan_.terminals.size(); ++i) arm(i);
}

void BookingLoad::stop()
{
    for (platform::CallId& id : calls_) {
        loop_.cancel(id);
        id = 0;
    }
}

void BookingLoad::arm(std::size_t slot)
{
    // A rate of zero or less arms nothing, so the load stays idle.
    if (done() || plan_.cardsPerSecond <= 0) return;
    // At 3 cards a second the pause is 333 ms; above 1000 a second it rounds toward 0 and is
    // raised to 1 ms.
    const auto pause = static_cast<platform::Millis>(std::llround(1000.0 / plan_.cardsPerSecond));
    calls_[slot] = loop_.callLater(std::max<platform::Millis>(1, pause), [this, slot] {
        // The id is cleared first, so a later stop does not cancel a call that has already run.
        calls_[slot] = 0;
        if (done()) return;
        ++generated_;
        installation_.presentCard(plan_.terminals[slot], "4711", cardNumber(generated_), plan_.code);
        arm(slot);
    });
}

} // namespace korvant::sim
