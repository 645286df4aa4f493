#include "resources/icons/canvas.h"
#include "resources/icons/icon_sets.h"

#include <string>

namespace korvant::resources::icons {

namespace {

constexpr int kWidth = 100;
constexpr int kHeight = 30;
constexpr std::string_view kWord = "KORVANT";
constexpr int kScale = 2;

// The word centred on the picture, one letter (1 to 7) in red, 0 for none.
Icon word(int id, uint32_t background, int redLetter, std::string meaning) {
    Canvas c(kWidth, kHeight, background);
    int x = (kWidth - textWidth(kWord, kScale)) / 2;
    const int top = (kHeight - 7 * kScale) / 2;
    for (int k = 0; k < static_cast<int>(kWord.size()); ++k)
        x = c.text(x, top, kWord.substr(static_cast<std::size_t>(k), 1),
                   k + 1 == redLetter ? colour::kRed : colour::kBlue, kScale);
    return std::move(c).finish(id, std::move(meaning));
}

} // namespace

// While the link works, each step of the indicator shows the next frame, so that a red
// letter runs along the word; a link that does not work shows the word on red.
std::vector<Icon> activityIcons() {
    std::vector<Icon> out;
    out.push_back(word(101, colour::kLightGrey, 0, "communication indicator, frame without a red letter"));
    for (int k = 1; k <= 7; ++k)
        out.push_back(word(101 + k, colour::kLightGrey, k,
                           "communication indicator, frame with letter " + std::to_string(k) + " in red"));
    out.push_back(word(123, colour::kRed, 0, "communication indicator: the link is not working"));
    return out;
}

} // namespace korvant::resources::icons
