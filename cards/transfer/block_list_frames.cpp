/*
 * Builds the texts of the block-list frames and the order they go out in, and records what was
 * sent. The plan counts entries per mask position, so each entry's three-digit number is its place
 * in that terminal's list. Each terminal's end mark carries its count + 1. planBlockList only
 * builds the plan: an overfull list is flagged, and the caller decides whether to send it. Rows
 * are read as they stand, and nothing here touches the link.
 */
#include "cards/transfer/block_list_frames.h"

#include "platform/text/vbstring.h"

#include <algorithm>
#include <array>

namespace korvant::cards {
namespace {

constexpr std::size_t kNameChars = 8;
constexpr std::size_t kCardChars = 16;

} // namespace

std::string blockEntryText(std::string_view terminal, int index, std::string_view name, std::string_view card) {
    return std::string(terminal) + "~01:2~02:" + platform::zeroPadded(index, 3) + "~03:1~20:" +
           platform::left(name, kNameChars) + "~21:" + platform::left(card, kCardChars);
}

std::string blockEndText(int terminal, int index) {
    return std::to_string(terminal) + "~01:2~02:" + platform::zeroPadded(index, 3) + "~03:2";
}

BlockListPlan planBlockList(const std::vector<BlockListRow>& rows, std::string_view betriebsart) {
    BlockListPlan plan;
    std::array<int, kMaskPositions> counter{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const BlockListRow& r = rows[i];
        // Masks longer than eight characters are cut to eight positions. A shorter mask simply
        // ends early, so its later terminals get no entry from this row.
        const int positions = static_cast<int>(std::min<std::size_t>(platform::charCount(r.mask), kMaskPositions));
        for (int j = 1; j <= positions; ++j) {
            const std::string c = platform::mid(r.mask, static_cast<std::size_t>(j), 1);
            if (c == "-") continue;
            int& n = counter[static_cast<std::size_t>(j - 1)];
            // The counter is raised before the check, so the 999th entry of a position trips it.
            // Only the first such position is kept, and planning goes on regardless.
            if (++n > kMaxEntriesPerTerminal && plan.overfullPosition == 0) plan.overfullPosition = j;
            // The terminal written into the text is the mask character itself, not j. The row
            // number is the 1-based grid row, i + 1.
            plan.frames.push_back({BlockListFrame::Kind::Entry, static_cast<int>(i + 1), j,
                                   blockEntryText(c, n, r.name, r.card)});
        }
    }
    for (int t = 1; t <= kMaskPositions; ++t) {
        const std::size_t i = static_cast<std::size_t>(t - 1);
        // Position t reads Betriebsart character t - 1. Example: with "1100", terminals 1 and 2
        // get end marks even with no entries ("~02:001"). Terminal 3 gets one only if rows named
        // it: with 5 entries its mark is "~02:006".
        const bool inPlant = i < betriebsart.size() && betriebsart[i] != '0';
        if (inPlant || counter[i] > 0)
            plan.frames.push_back({BlockListFrame::Kind::EndMark, 0, t, blockEndText(t, counter[i] + 1)});
    }
    return plan;
}

std::vector<std::string> sentRecordLines(const std::vector<BlockListRow>& rows, std::size_t count) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count && i < rows.size(); ++i)
        lines.push_back(platform::zeroPadded(static_cast<long long>(i + 1), 3) + ";" + rows[i].mask + ";" +
                        rows[i].name + ";" + rows[i].card);
    return lines;
}

std::string sendingCaption(int row, int position) {
    return "Sende Nr " + platform::str(row) + " / " + platform::str(position);
}

} // namespace korvant::cards
