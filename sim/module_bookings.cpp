// Handing stored bookings to the PC: the oldest record is offered and stays stored until the
// PC's ACK for it arrives; the next one follows when the PC asks for it.
#include "sim/installation.h"

#include "sim/frame_codec.h"
#include "sim/module_messages.h"

namespace korvant::sim {

void Installation::offerOldest(int number)
{
    lapseOffer();
    const Booking* booking = terminal(number).bookings.oldest();
    if (!booking) return;
    offer_ = Offer{number, booking->number};
    answer(moduleFrame(bookingMessage(number, *booking)));
}

void Installation::lapseOffer()
{
    if (offer_) cancelLater(offer_->grace);
    offer_.reset();
}

void Installation::onPcHandshake(const Handshake& handshake)
{
    if (!offer_ || handshake.digit - '0' != offer_->terminal) return;
    const Offer offer = *offer_;
    lapseOffer();
    if (!handshake.ack) return; // refused: the record stays and is offered again when asked
    BookingRing& ring = terminal(offer.terminal).bookings;
    const std::optional<Booking> taken = ring.oldest() ? std::optional<Booking>(*ring.oldest()) : std::nullopt;
    if (ring.acknowledge(offer.number) && onBooking) onBooking({BookingEvent::Kind::Acknowledged, offer.terminal, *taken});
    if (offer.followUpAsked) offerOldest(offer.terminal);
}

void Installation::followUpGraceOver()
{
    // Asked for the next booking but the last one was never acknowledged: offer it again.
    if (!offer_) return;
    offer_->grace = 0;
    offerOldest(offer_->terminal);
}

} // namespace korvant::sim
