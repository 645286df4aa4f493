/*
 * Keeps bookings in arrival order: store numbers each new record with the advanced counter, and
 * acknowledge removes records from the front only.
 */
#include "sim/booking_ring.h"

#include <utility>

namespace korvant::sim {

const Booking& BookingRing::store(std::string prefix, std::string card, char code, const CivilTime& at)
{
    // The counter advances before storing, so the first record is 1 and 98 wraps to 0.
    counter_ = (counter_ + 1) % kCounterModulus;
    if (records_.size() >= kCapacity) records_.pop_front();
    records_.push_back({counter_, std::move(prefix), std::move(card), code, at});
    return records_.back();
}

bool BookingRing::acknowledge(int number)
{
    // Only the oldest record can be acknowledged; a wrong number or an empty ring leaves the ring
    // as it is.
    if (records_.empty() || records_.front().number != number) return false;
    records_.pop_front();
    return true;
}

} // namespace korvant::sim
