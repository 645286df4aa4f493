#include "schedule/chart/stepping.h"

#include "platform/text/vbstring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace korvant::schedule {
namespace {

// Far beyond any terminal number, and still exact as a double: a typed number of any size
// steps like one just above 8.
constexpr double kGroesste = 1e15;

// The step's whole number, a value halfway between two going to the even one.
double schritt(const std::string& feld, int um) {
    double v = platform::val(feld);
    if (!std::isfinite(v)) v = v > 0 ? kGroesste : -kGroesste;
    v = std::clamp(v, -kGroesste, kGroesste);
    return std::nearbyint(v + um);
}

// The field keeps one character: the first digit of the number (what follows the sign
// position of the number written as text).
std::string ersteZiffer(double n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", std::fabs(n));
    return std::string(1, buf[0]);
}

} // namespace

std::string naechsterTerminal(const std::string& feld) {
    double n = schritt(feld, +1);
    if (n >= 9) n = 8;
    return ersteZiffer(n);
}

std::string vorigerTerminal(const std::string& feld) {
    double n = schritt(feld, -1);
    if (n < 1) n = 1;
    return ersteZiffer(n);
}

} // namespace korvant::schedule
