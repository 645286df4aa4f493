/*
 * Builds the five bookings parts on the shared context.
 */
#include "bookings/bookings.h"

namespace korvant::bookings {

Bookings::Bookings(program::Context& ctx) : grid_(ctx), keeping_(ctx), export_(ctx), logbook_(ctx), printouts_(ctx) {}

} // namespace korvant::bookings
