/*
 * Packs the PIN digits into image bytes, checks a new PIN's form and turns a random value into a
 * lock-out length.
 */
#include "plant/settings/pin_code.h"

#include "platform/text/vbstring.h"

#include <cmath>

namespace korvant::plant {

namespace {
int digitAt(const std::string& pin, std::size_t pos1) {
    const std::string c = platform::mid(pin, pos1, 1);
    // Positions past the end give no character and count 0.
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
}
} // namespace

std::array<int, 3> Geheimzahlbytes(const std::string& pin) {
    std::array<int, 3> out{};
    // "123456" gives 0x21, 0x43, 0x65.
    for (std::size_t k = 0; k < 3; ++k) out[k] = 16 * digitAt(pin, 2 * k + 2) + digitAt(pin, 2 * k + 1);
    return out;
}

bool sechsZiffern(const std::string& pin) {
    if (pin.size() != 6) return false;
    for (char c : pin)
        if (c < '0' || c > '9') return false;
    return true;
}

int Sperrdauer(double r) {
    int n = static_cast<int>(std::nearbyint(1000.0 * r));
    // For r = 0.05 the value 50 becomes 500 ticks. For r below 0.0005 it rounds to 0, and the
    // floor below gives 1.
    if (n < 100) n *= 10;
    return n < 1 ? 1 : n;
}

} // namespace korvant::plant
