#pragma once
// The block list as it goes to the module: which frames, in which order, with which entry
// numbers, and the record of what was sent. Pure work on plain data; texts are UTF-8 (the
// link converts them when it sends).
#include <string>
#include <string_view>
#include <vector>

namespace korvant::cards {

// The three cells of a card-list row that the block list carries.
struct BlockListRow {
    std::string mask; // KORVANT column: digit i at position i for terminal i, "-" elsewhere
    std::string name;
    std::string card;
};

// Only the first eight mask positions name terminals.
constexpr int kMaskPositions = 8;
// The end mark carries the entry count + 1 in three digits.
constexpr int kMaxEntriesPerTerminal = 998;

struct BlockListFrame {
    enum class Kind { Entry, EndMark };
    Kind kind = Kind::Entry;
    int row = 0;      // grid row of an entry (1..); 0 for an end mark
    int position = 0; // mask position 1..8 of an entry; the terminal 1..8 of an end mark
    std::string text; // the module frame's text, without STX and ETX
};

struct BlockListPlan {
    std::vector<BlockListFrame> frames; // entries in grid and mask order, then the end marks
    // The first mask position that would get more than kMaxEntriesPerTerminal entries; 0 when
    // every terminal's list fits.
    int overfullPosition = 0;
};

// "n~01:2~02:kkk~03:1~20:" name "~21:" card: the name cut to 8 characters, the card to 16.
std::string blockEntryText(std::string_view terminal, int index, std::string_view name, std::string_view card);
// "n~01:2~02:kkk~03:2": terminal n's list ends before entry kkk.
std::string blockEndText(int terminal, int index);
// Every entry of the rows (row r is rows[r - 1]), then the end marks, terminal 1 to 8 in
// order: one for each terminal of the plant (its Betriebsart character not "0"; a missing
// character is "0") and one for each terminal that got an entry. A terminal the plant lacks
// and no row names gets none: the module need not confirm a mark for it.
BlockListPlan planBlockList(const std::vector<BlockListRow>& rows, std::string_view betriebsart);

// The record of a transfer: one line per row, "rrr;mask;name;card" with whole cells.
std::vector<std::string> sentRecordLines(const std::vector<BlockListRow>& rows, std::size_t count);

// Label3 while the entry of row r, mask position j is in flight: "Sende Nr  r /  j".
std::string sendingCaption(int row, int position);

} // namespace korvant::cards
