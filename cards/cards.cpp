/*
 * Builds the card parts around one context and passes each CardsApi call to the part that handles
 * it.
 */
#include "cards/cards.h"

namespace korvant::cards {

// Members start in declaration order, so list_ and anzeige_ exist before the parts built on them.
Cards::Cards(program::Context& ctx)
    : list_(ctx), editing_(ctx, list_), commands_(ctx, list_, editing_), bookingCards_(ctx, list_),
      uebertragung_(ctx), anzeige_(ctx), gruppe_(ctx, anzeige_) {}

void Cards::Sperrlisteanz() { list_.Sperrlisteanz(); }

void Cards::BerechtAnz() { anzeige_.BerechtAnz(); }
void Cards::MSFlexGrid4_EnterCell() { anzeige_.MSFlexGrid4_EnterCell(); }

void Cards::mnLöschen_Click() { commands_.mnLöschen_Click(); }

void Cards::offeneEingabenEintragen() { editing_.offeneEingabenEintragen(); }
void Cards::nameEingabeBeenden() { editing_.nameEingabeBeenden(); }

} // namespace korvant::cards
