#pragma once
// The card holder's name of a binary card number in the name list (Namensliste): the
// bookings grid and the booking writer show it in place of the number. Header-only, so that
// every part of the program can use it without linking the plant.
#include "plant/b2d_file.h"

#include <cmath>
#include <optional>
#include <string>

namespace korvant::plant {

// Card-holder names by binary card number 0..4095; "" or "----------" for a free number.
using NameList = Namenstabelle;

// The name of card number v (rounded to the nearest whole number), or none: a free number
// and a number outside the list have none.
inline const std::string* holderName(double v, const NameList& names) {
    const double index = std::nearbyint(v);
    if (!(index >= 0 && index < static_cast<double>(names.size()))) return nullptr;
    const std::string& name = names[static_cast<std::size_t>(index)];
    return kartennummerFrei(name) ? nullptr : &name;
}
// The same for a card number that may be none (a card field that is no number): no name.
inline const std::string* holderName(const std::optional<double>& v, const NameList& names) {
    return v ? holderName(*v, names) : nullptr;
}

} // namespace korvant::plant
