// The block list the module keeps per terminal: entries stored by their number, an end mark
// that cuts the list before its number. A frame for a terminal the module does not have is
// not answered at all. A test can have the next frames refused.
#include "sim/installation.h"

#include "sim/frame_codec.h"

namespace korvant::sim {

bool Installation::takeBlockListFrame(int number, char digit)
{
    if (!terminal(number).present()) return false;
    if (faults_.refuseBlockList > 0) {
        --faults_.refuseBlockList;
        answer(handshakeFrame(digit, false));
        return false;
    }
    return take(digit);
}

void Installation::handle(const cmd::BlockEntry& c, char digit)
{
    if (takeBlockListFrame(c.terminal, digit)) terminal(c.terminal).blockList[c.index] = c.entry;
}

void Installation::handle(const cmd::BlockEnd& c, char digit)
{
    if (!takeBlockListFrame(c.terminal, digit)) return;
    auto& list = terminal(c.terminal).blockList;
    list.erase(list.lower_bound(c.index), list.end());
}

} // namespace korvant::sim
