#pragma once
// The module's ring counter runs 0 to 98 and wraps; so do the record indexes of its bookings
// and the program's count of fetched bookings. Which of two such values comes later is told
// from the module's newest counter (the terminal's last status answer): the module keeps at
// most 98 bookings, so every value the fetch compares lies at most 98 records before it, and
// how far each lies behind it orders them as counters that never wrapped. While none has
// wrapped (all at or below the newest counter) that is the order of the plain numbers.
namespace korvant::link {

inline constexpr int kRingModulus = 99;

// How many records value lies before the module's newest counter: 0 to 98.
constexpr int ringDistance(int value, int newest) {
    const int d = (newest - value) % kRingModulus;
    return d < 0 ? d + kRingModulus : d;
}

// Value a comes after value b on the ring. newest < 0: no status answer has told the
// module's counter yet, and the plain numbers decide.
constexpr bool ringAfter(int a, int b, int newest) {
    if (newest < 0) return a > b;
    return ringDistance(a, newest) < ringDistance(b, newest);
}

} // namespace korvant::link
