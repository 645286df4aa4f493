/*
 * Turns card-list lines into demo card holders: each line's trimmed card becomes one holder for
 * every track digit 2 or 3 in its track field.
 */
#include "app/demo_card_holders.h"

#include "cardimage/card_rows.h"
#include "platform/text/vbstring.h"

namespace korvant::app {

void addCardListHolders(const std::string& line, std::vector<sim::CardHolder>& holders) {
    const cardimage::LineFields f = cardimage::lineFields(line);
    const std::string card = platform::trim(f[cardimage::field::Card]);
    if (card.empty()) return;
    const std::string& track = f[cardimage::field::Track];
    // A track field holding "23" gives two holders, for tracks 2 and 3; t - '0' turns the digit
    // character into its number.
    for (char t : {'2', '3'})
        if (track.find(t) != std::string::npos) holders.push_back({false, t - '0', "", card});
}

std::vector<sim::CardHolder> cardListHolders(const std::vector<std::string>& lines) {
    std::vector<sim::CardHolder> holders;
    for (const std::string& line : lines) addCardListHolders(line, holders);
    return holders;
}

} // namespace korvant::app
