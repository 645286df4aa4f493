/*
 * Decides for each stored line whether an export copies it under the dialog's choice. A card
 * choice compares trimmed, converted fields of the line with the dialog's texts. A date window
 * builds "yymmdd" keys from the line's date columns and from the dialog's "dd-mm-yyyy" texts, and
 * compares them as strings.
 */
#include "bookings/lines/export_filter.h"

#include "bookings/lines/booking_line.h"
#include "platform/text/codec.h"
#include "platform/text/vbstring.h"

#include <optional>

namespace korvant::bookings {
namespace {

std::string trimmed(std::string_view bytes) { return platform::trim(platform::cp1252ToUtf8(bytes)); }

bool cardMatches(std::string_view line, const ExportChoice& c) {
    // A choice that names no field matches no line.
    if (cardChoiceEmpty(c)) return false;
    const BookingFields f = bookingFields(line);
    const std::string prefix = platform::trim(c.prefix);
    if (!prefix.empty() && trimmed(f.prefix) != prefix) return false;
    if (c.binary) {
        const std::string number = platform::trim(c.number);
        if (!number.empty()) {
            // A number or card field that is no decimal number names no card: nothing matches it.
            const std::optional<double> wanted = platform::decimalNumber(number);
            const std::optional<double> card = platform::decimalNumber(platform::cp1252ToUtf8(f.card));
            // Card and number are compared as values, so "12" matches card field "0012", and only
            // a line with a binary type code can match.
            if (!(binaryCardCode(f.code) && wanted && card && *card == *wanted)) return false;
        }
    } else {
        const std::string card = platform::trim(c.card);
        // The card field is compared as text after trimming, so "12" does not match "0012".
        if (!card.empty() && trimmed(f.card) != card) return false;
    }
    return true;
}

} // namespace

std::string dialogDateKey(std::string_view text) {
    // platform::mid counts from 1: "ab-cd-efgh" gives "gh" + "cd" + "ab", that is "ghcdab".
    return platform::mid(text, 9, 2) + platform::mid(text, 4, 2) + platform::mid(text, 1, 2);
}

std::string bookingDateKey(std::string_view line) {
    // "yy-mm-dd" becomes "yymmdd". A line shorter than its date gives a shorter key, and an empty
    // one for a line that does not reach the date.
    std::string key(column(line, link::kDateColumn, 2));
    key += column(line, link::kDateColumn + 3, 2);
    key += column(line, link::kDateColumn + 6, 2);
    return key;
}

bool cardChoiceEmpty(const ExportChoice& c) {
    return platform::trim(c.prefix).empty() && platform::trim(c.binary ? c.number : c.card).empty();
}

bool numberIsNoCard(const ExportChoice& c) {
    const std::string number = platform::trim(c.number);
    // Used to tell the dialog that its choice cannot match, since cardMatches then refuses every
    // line.
    return c.binary && !number.empty() && !platform::decimalNumber(number);
}

bool exported(std::string_view line, const ExportChoice& c) {
    switch (c.kind) {
    case ExportChoice::Kind::All: return true;
    case ExportChoice::Kind::Card: return cardMatches(line, c);
    case ExportChoice::Kind::Date: {
        const std::string key = bookingDateKey(line);
        // Both keys are zero-padded and of equal width, so the string order is day order. The last
        // day of the window is included.
        return dialogDateKey(c.from) <= key && key <= dialogDateKey(c.to);
    }
    }
    // Reached only with a kind value outside the enum's three.
    return false;
}

} // namespace korvant::bookings
