#include "sim/card_reader.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "sim/installation.h"

namespace korvant::sim {
namespace {

constexpr int kCardsFrom = 272;
constexpr int kImageEnd = 2047; // the last byte, never part of a record
constexpr std::uint8_t kFree = 255;

// The terminal's character set on the magnetic track, four bits a character.
int trackCode(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
    case ':': return 10;
    case ';': return 11;
    case '<': return 12;
    case '=': return 13;
    case '#':
    case '-': return 14;
    case '>':
    case '?': return 15;
    default: return 0;
    }
}

struct Region {
    int from = -1, to = -1; // first byte, one past the last
};

struct Lists {
    Region allowed, blocked;
};

// Where the terminal keeps the records of a track: authorisations first, track 2 before
// track 3; with block lists, the block lists from byte 1295 in the same order.
Lists listsOf(const Image& image, int track)
{
    const bool blockLists = image[1] & 0x40;
    const bool two = image[2] & 0x01, three = image[2] & 0x02;
    std::vector<int> starts;
    if (two) starts.push_back(272);
    if (three) starts.push_back(two ? 760 : 272);
    if (blockLists && two) starts.push_back(1295);
    if (blockLists && three) starts.push_back(two ? 1784 : 1295);
    std::sort(starts.begin(), starts.end());
    auto region = [&](int from) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), from);
        return Region{from, next == starts.end() ? kImageEnd : *next};
    };
    Lists lists;
    if (track == 2 && two) {
        lists.allowed = region(272);
        if (blockLists) lists.blocked = region(1295);
    }
    if (track == 3 && three) {
        lists.allowed = region(two ? 760 : 272);
        if (blockLists) lists.blocked = region(two ? 1784 : 1295);
    }
    return lists;
}

// The character a four-bit code stands for when a record is read back ("#" and "-" share
// a code, as do ">" and "?").
char trackCharacter(int code)
{
    static constexpr char kCharacters[] = "0123456789:;<=-?";
    return kCharacters[code & 0x0F];
}

int nibble(const Image& image, int record, std::size_t n)
{
    const std::uint8_t b = image[static_cast<std::size_t>(record) + n / 2];
    return n % 2 ? b >> 4 : b & 0x0F;
}

// Calls fn(at) for every record of the list, up to its end mark. A record is the lead and
// 2 * length - 1 characters.
template <typename Fn>
void forEachRecord(const Image& image, Region r, int length, Fn fn)
{
    if (r.from < 0 || length <= 0) return;
    for (int at = r.from; at + length <= r.to && image[static_cast<std::size_t>(at)] != kFree; at += length)
        if (!fn(at)) return;
}

// The lead nibble of the first record that holds the card, or -1. A card of 2 * length
// characters leaves its last one out.
int findRecord(const Image& image, Region r, int length, std::string_view card)
{
    const std::size_t characters = static_cast<std::size_t>(2 * length - 1);
    if (card.size() != characters && card.size() != characters + 1) return -1;
    int lead = -1;
    forEachRecord(image, r, length, [&](int at) {
        for (std::size_t i = 0; i < characters; ++i)
            if (nibble(image, at, i + 1) != trackCode(card[i])) return true; // nibble 0 is the lead
        lead = nibble(image, at, 0);
        return false;
    });
    return lead;
}

bool wholeNumber(std::string_view s, int& out)
{
    if (s.empty() || s.size() > 6) return false;
    out = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

int binaryTrack(const Image& image) { return image[2] & 0x01 ? 2 : 3; }

// Card n's bit in the bitmap of zone k (0 to 2), from byte 512, 1024 and 1536.
bool zoneBit(const Image& image, int zone, int number)
{
    return image[static_cast<std::size_t>(512 * (zone + 1) + number / 8)] & (1 << (number % 8));
}

char binaryDecision(const Image& image, int activeZones, const CardRead& read)
{
    const int track = binaryTrack(image);
    const char refused = read.track == 3 ? kBinary3Refused : kBinary2Refused;
    if (read.track != track) return refused;
    int prefix = 0, number = 0;
    if (!wholeNumber(read.prefix, prefix) || prefix != groupCode(image)) return refused;
    if (!wholeNumber(read.card, number) || number > 4095) return refused;
    for (int zone = 0; zone < 3; ++zone)
        if ((activeZones & (1 << zone)) && zoneBit(image, zone, number))
            return track == 2 ? kBinary2Accepted : kBinary3Accepted;
    return refused;
}

} // namespace

std::string fourDigits(int n)
{
    std::string s = std::to_string(n);
    return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
}

std::ostream& operator<<(std::ostream& out, const CardHolder& c)
{
    return out << (c.binary ? "binary" : "decimal") << " track " << c.track << " " << c.prefix << (c.prefix.empty() ? "" : "/")
               << c.card;
}

int groupCode(const Image& image)
{
    return ((image[272] & 0x0F) << 8) | (image[272] & 0xF0) | (image[273] & 0x0F);
}

std::vector<int> tracksRead(const Image& image, char kind)
{
    if (kind == '4') return {binaryTrack(image)};
    std::vector<int> tracks;
    if (kind < '1' || kind > '3') return tracks;
    if (image[2] & 0x01) tracks.push_back(2);
    if (image[2] & 0x02) tracks.push_back(3);
    return tracks;
}

std::vector<CardHolder> cardsInImage(const Image& image, char kind)
{
    std::vector<CardHolder> cards;
    if (kind == '4') {
        const std::string prefix = fourDigits(groupCode(image));
        for (int number = 0; number <= 4095; ++number)
            if (zoneBit(image, 0, number) || zoneBit(image, 1, number) || zoneBit(image, 2, number))
                cards.push_back({true, binaryTrack(image), prefix, fourDigits(number)});
        return cards;
    }
    for (int track : tracksRead(image, kind)) {
        const Lists lists = listsOf(image, track);
        const int length = image[track == 2 ? 3 : 4];
        for (Region r : {lists.allowed, lists.blocked})
            forEachRecord(image, r, length, [&](int at) {
                std::string card;
                for (std::size_t i = 1; i < static_cast<std::size_t>(2 * length); ++i)
                    card += trackCharacter(nibble(image, at, i));
                cards.push_back({false, track, "", std::move(card)});
                return true;
            });
    }
    return cards;
}

char cardDecision(const Image& image, char kind, int activeZones, const CardRead& read)
{
    if (kind == '4') return binaryDecision(image, activeZones, read);
    const char accepted = read.track == 3 ? kDecimal3Accepted : kDecimal2Accepted;
    const char refused = read.track == 3 ? kDecimal3Refused : kDecimal2Refused;
    if (kind < '1' || kind > '3' || (read.track != 2 && read.track != 3)) return refused;
    const Lists lists = listsOf(image, read.track);
    const int length = image[read.track == 2 ? 3 : 4];
    if (findRecord(image, lists.blocked, length, read.card) >= 0) return refused;
    const int zones = findRecord(image, lists.allowed, length, read.card);
    return zones >= 0 && (zones & activeZones) ? accepted : refused;
}

void Installation::holdCard(int number, int track, std::string prefix, std::string card)
{
    const Terminal& t = terminal(number);
    const char code = cardDecision(t.image, t.kind, t.zoneBits, {track, prefix, card});
    presentCard(number, std::move(prefix), std::move(card), code);
}

} // namespace korvant::sim
