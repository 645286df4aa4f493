#pragma once
// A steady stream of cards: at each terminal of the load so many cards a second, one after
// the other, until a number in all is reached (or for ever). Card numbers count up, so every
// booking of a run is one of its own.
#include <string>
#include <vector>

#include "platform/loop/event_loop.h"

namespace korvant::sim {

class Installation;
struct BookingEvent;

// One line for a booking the module stored ("generated"), handed to the PC
// ("acknowledged") or lost in a full store ("overwritten"), to be held against the lines of
// "daten.dat": "generated terminal 1 record 005 card 4711 000000000000001 code 7 at
// 24-03-05 10:15:00".
std::string bookingEventLine(const BookingEvent& e);

struct LoadPlan {
    std::vector<int> terminals;  // 1..8; the reachable terminals when empty
    double cardsPerSecond = 1;   // at each terminal
    long long count = 0;         // cards in all; 0: no end
    char code = '7';             // the booking code of every card (7: authorised, track 2)
};

class BookingLoad {
public:
    BookingLoad(platform::EventLoop& loop, Installation& installation, LoadPlan plan);
    ~BookingLoad();
    BookingLoad(const BookingLoad&) = delete;
    BookingLoad& operator=(const BookingLoad&) = delete;

    void start();
    void stop();
    long long generated() const { return generated_; }
    bool done() const { return plan_.count > 0 && generated_ >= plan_.count; }

    // The card number of the nth card of a load (from 1): fifteen digits.
    static std::string cardNumber(long long n);

private:
    void arm(std::size_t slot);

    platform::EventLoop& loop_;
    Installation& installation_;
    LoadPlan plan_;
    std::vector<platform::CallId> calls_;
    long long generated_ = 0;
};

} // namespace korvant::sim
