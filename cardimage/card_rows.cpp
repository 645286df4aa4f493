/*
 * Converts one card-list line into packed card records for one decimal terminal. The line is split
 * at its bars into fields. convertForTerminal chooses authorisation or blocking from the Zugang
 * field and the terminal's mode, and authorise or block then call writeRecord once for each track
 * the line names. writeRecord packs the card, checks its length and the list's room, writes the
 * bytes into the image and advances that list's pointer in TerminalLists, so the records of later
 * lines follow on. Each failure becomes a message line rather than an error.
 */
#include "cardimage/card_rows.h"

#include "cardimage/card_layout.h"
#include "cardimage/card_packing.h"
#include "platform/text/codec.h"
#include "platform/text/shown_text.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

namespace korvant::cardimage {

namespace {

using platform::str;

bool contains(const std::string& field, std::string_view text) { return field.find(text) != std::string::npos; }

enum class Attempt { Stored, WrongLength, Full };

// Which message texts a record attempt uses: three paths carry one blank more.
struct Wording {
    bool blankBeforeFuer = false; // "NR n für" instead of "NR nfür"
    bool twoBlanksAfterAm = false; // "am  name speicher voll"
};

Attempt writeRecord(TerminalLists& t, plant::Image& image, LineFields& f, int n, CardList list, int track,
                    int lead, Wording wording, std::vector<std::string>& messages) {
    std::string& card = f[field::Card];
    // The trim changes the caller's field, so a second attempt for the same line packs the trimmed
    // card.
    shell::KillSpace(card);
    const int s = track - 2;
    const PackedCard p = KartenNrPacken(lead, card);
    // Ist counts the card's characters, while Soll is the record length in bytes; a record of 5
    // bytes comes from 9 or 10 characters.
    if (p.tooLong || static_cast<int>(p.bytes.size()) != t.recordLength[static_cast<std::size_t>(s)]) {
        messages.push_back("NR" + str(n) + (wording.blankBeforeFuer ? " für " : "für ") + t.name + " Karte " +
                           platform::shown(card) + " länge nicht ok! Ist:" + str(static_cast<long long>(platform::charCount(card))) +
                           " Soll:" + str(t.recordLength[static_cast<std::size_t>(s)]));
        return Attempt::WrongLength;
    }
    int& at = t.pointer[list];
    // The list counts as full once fewer than dataLength bytes would remain after the pointer.
    // With end 759, dataLength 10 and the pointer at 750, 749 <= 750, so nothing is written.
    if (t.end[list] - t.dataLength[static_cast<std::size_t>(s)] <= at) {
        messages.push_back("Karte " + platform::shown(card) + (wording.twoBlanksAfterAm ? " am  " : " am ") + t.name +
                           " speicher voll ");
        return Attempt::Full;
    }
    for (std::size_t i = 0; i < p.bytes.size(); ++i)
        image.set(at + static_cast<int>(i), static_cast<unsigned char>(p.bytes[i]));
    // The pointer moves by the record length, which the length check above made equal to the
    // number of bytes written.
    at += t.recordLength[static_cast<std::size_t>(s)];
    return Attempt::Stored;
}

std::string notTransferable(const TerminalLists& t, const LineFields& f) {
    return "Karte " + platform::shown(f[field::Card]) + " am " + t.name + " nicht übertragbar";
}

// The authorised card's records: track 2 where the terminal has that list, then track 3.
void authorise(TerminalLists& t, plant::Image& image, LineFields& f, int n, std::vector<std::string>& messages) {
    const int zones = zoneBits(f);
    // A track 2 request with no authorisation list for track 2 is dropped without a message.
    if (contains(f[field::Track], "2") && t.pointer[AuthTrack2] != -1) {
        const Wording w{false, t.mode == '3'};
        // A full track 2 list also skips track 3, but a wrong length does not.
        if (writeRecord(t, image, f, n, AuthTrack2, 2, zones, w, messages) == Attempt::Full) return;
    }
    if (contains(f[field::Track], "3")) {
        if (t.pointer[AuthTrack3] == -1) {
            messages.push_back(notTransferable(t, f));
            return;
        }
        // Terminals of mode "2" and "3" word the track 3 length message with a blank before "für".
        const Wording w{t.mode == '2' || t.mode == '3', false};
        writeRecord(t, image, f, n, AuthTrack3, 3, zones, w, messages);
    }
}

// The blocked card's records in the block lists of a "2" terminal.
void block(TerminalLists& t, plant::Image& image, LineFields& f, int n, std::vector<std::string>& messages) {
    // Block list track 2 is used only where authorisation list track 2 exists; otherwise the track
    // 2 request is dropped without a message.
    if (contains(f[field::Track], "2") && t.pointer[AuthTrack2] != -1) {
        if (t.pointer[BlockTrack2] == -1) {
            messages.push_back(notTransferable(t, f));
        } else if (writeRecord(t, image, f, n, BlockTrack2, 2, kBlockedLead, {}, messages) == Attempt::Full) {
            return;
        }
    }
    if (contains(f[field::Track], "3")) {
        if (t.pointer[BlockTrack3] == -1) {
            messages.push_back(notTransferable(t, f));
            return;
        }
        writeRecord(t, image, f, n, BlockTrack3, 3, kBlockedLead, {}, messages);
    }
}

} // namespace

namespace {

// What stands before the first bar and between two bars, with the character right after a
// bar: the fields of a line before each loses its first character.
std::array<std::string_view, kLineFields> pieces(std::string_view line) {
    std::array<std::string_view, kLineFields> p;
    // A leading bar is dropped, so the first field is whatever follows it up to the next bar.
    if (!line.empty() && line.front() == '|') line.remove_prefix(1);
    std::size_t start = 0;
    std::size_t k = 0;
    // Only text followed by a bar becomes a field. Fields past kLineFields and the tail after the
    // last bar are ignored, and fields the line lacks stay empty.
    for (std::size_t i = line.find('|'); i != std::string_view::npos && k < kLineFields; i = line.find('|', i + 1)) {
        p[k++] = line.substr(start, i - start);
        start = i + 1;
    }
    return p;
}

} // namespace

LineFields lineFields(std::string_view line) {
    const auto p = pieces(line);
    LineFields f;
    // mid from position 2 drops the field's first character.
    for (std::size_t k = 0; k < kLineFields; ++k) f[k] = platform::mid(p[k], 2);
    return f;
}

LineFields runFields(std::string_view fileLine) {
    const auto p = pieces(fileLine);
    LineFields f;
    for (std::size_t k : {field::Mask, field::Card, field::Track, field::Access, field::Zone1, field::Zone2, field::Zone3})
        f[k] = platform::cp1252ToUtf8(p[k].substr(p[k].empty() ? 0 : 1));
    return f;
}

int zoneBits(const LineFields& f) {
    // With zone 1 and zone 3 set, the result is 1 + 4 = 5.
    return (contains(f[field::Zone1], "1") ? 1 : 0) + (contains(f[field::Zone2], "1") ? 2 : 0) +
           (contains(f[field::Zone3], "1") ? 4 : 0);
}

void convertForTerminal(TerminalLists& t, plant::Image& image, LineFields& f, int n,
                        std::vector<std::string>& messages) {
    // Any Zugang field that contains "Nein" blocks the card.
    const bool blocked = contains(f[field::Access], "Nein");
    switch (t.mode) {
    case '1':
    case '3':
        // Modes 1 and 3 have no block lists, so a blocked card only gets a message.
        if (blocked) {
            messages.push_back("Karte " + platform::shown(f[field::Card]) + " am " + t.name + " Keine sperrliste");
            return;
        }
        authorise(t, image, f, n, messages);
        return;
    case '2':
        if (blocked) block(t, image, f, n, messages);
        else authorise(t, image, f, n, messages);
        return;
    // Any other mode writes nothing and adds no message.
    default:
        return;
    }
}

} // namespace korvant::cardimage
