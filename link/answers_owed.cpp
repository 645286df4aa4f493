/*
 * Keeps owed sends in a queue in the order they were sent. owe and take first drop any expired
 * sends from the front, so an answer goes to the oldest send still owed.
 */
#include "link/answers_owed.h"

#include <algorithm>

namespace korvant::link {

void AnswersOwed::owe(Owner owner, platform::Millis sentAt) {
    dropLost(sentAt);
    sends_.push_back({owner, sentAt});
}

std::optional<AnswersOwed::Owner> AnswersOwed::take(platform::Millis now) {
    dropLost(now);
    if (sends_.empty()) return std::nullopt;
    const Owner owner = sends_.front().owner;
    sends_.pop_front();
    return owner;
}

int AnswersOwed::count(platform::Millis now) const {
    // Sends are kept in the order they went out, so the lost ones lead.
    return static_cast<int>(std::count_if(sends_.begin(), sends_.end(), [now](const Send& s) { return !lost(s, now); }));
}

platform::Millis AnswersOwed::lastLost() const {
    // Example: if the newest send went out at 1000, it is taken as lost at 7000.
    return sends_.empty() ? 0 : sends_.back().sentAt + kHandshakeLostAfter;
}

// The loop stops at the first live send, which is correct only if sentAt never decreases between
// calls to owe.
void AnswersOwed::dropLost(platform::Millis now) {
    while (!sends_.empty() && lost(sends_.front(), now)) sends_.pop_front();
}

} // namespace korvant::link
