// The block list the module keeps per terminal: entries stored by their number, an end mark
// that cuts the list before its number. A test can have the next frames refused.
#include "sim/installation.h"

#include "sim/frame_codec.h"

namespace korvant::sim {

bool Installation::takeBlockListFrame(char digit)
{
    if (faults_.refuseBlockList > 0) {
        --faults_.refuseBlockList;
        answer(handshakeFrame(digit, false));
        return false;
    }
    return take(digit);
}

void Installation::handle(const cmd::BlockEntry& c, char digit)
{
    if (takeBlockListFrame(digit)) terminal(c.terminal).blockList[c.index] = c.entry;
}

void Installation::handle(const cmd::BlockEnd& c, char digit)
{
    if (!takeBlockListFrame(digit)) return;
    auto& list = terminal(c.terminal).blockList;
    list.erase(list.lower_bound(c.index), list.end());
}

} // namespace korvant::sim
