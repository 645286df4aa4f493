#pragma once
// The card events a terminal has stored in the module, oldest first. The ring counter counts
// every stored booking, 0 to 98 and round again, and names each record; the module reports
// it in the status answer so that the PC sees when there is something to fetch. A record
// stays until the PC acknowledges it.
#include <cstddef>
#include <deque>
#include <string>

#include "sim/civil_time.h"

namespace korvant::sim {

struct Booking {
    int number = 0;     // the ring counter when it was stored
    std::string prefix; // group code or card prefix
    std::string card;
    char code = '0';    // booking code "0".."9"
    CivilTime at;
    friend bool operator==(const Booking&, const Booking&) = default;
};

class BookingRing {
public:
    static constexpr int kCounterModulus = 99;  // the counter runs 0..98
    static constexpr std::size_t kCapacity = 98; // when full, the oldest record is overwritten

    int counter() const { return counter_; }
    // Stores a new record under the next counter value and returns it.
    const Booking& store(std::string prefix, std::string card, char code, const CivilTime& at);
    const Booking* oldest() const { return records_.empty() ? nullptr : &records_.front(); }
    // Removes the oldest record if it carries this number; false otherwise.
    bool acknowledge(int number);
    const std::deque<Booking>& records() const { return records_; }
    std::size_t size() const { return records_.size(); }

private:
    int counter_ = 0;
    std::deque<Booking> records_;
};

} // namespace korvant::sim
