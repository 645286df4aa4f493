#pragma once
// The button "Übertragen" (Command3) of the card list page: the card list goes to the module
// as block-list entries, one frame per row and terminal of its mask, then an end mark for
// every terminal of the plant and every terminal that got an entry. The transfer holds the
// line (LinkApi::leitungBelegen) and is a step machine on the loop: each frame waits for the
// module's handshake, at most kAnswerWaitMs; a refused frame goes out again after a pause and
// an unanswered one at once, within the bounds of link::FrameResend; a frame given up ends
// the transfer. The next frame goes out only when the module took this one and every send of
// it has its answer (or is taken as lost), so at most one entry is unanswered at any time
// and no answer is taken for another frame's. Polling is off while it runs and on again at its end when the module is
// identified.
//
// Construct it with the program's context once the windows exist; it wires Command3's Click.
#include "cards/transfer/block_list_frames.h"
#include "link/frame_resend.h"
#include "link/link_seams.h"
#include "program/context.h"

#include <string>
#include <vector>

namespace korvant::cards {

class BlockListTransfer : public link::LineTransfer {
public:
    // How long the module may take to answer one send of a frame.
    static constexpr platform::Millis kAnswerWaitMs = 2000;
    // After polling stops, answers to its last request may still be on their way: the first
    // frame waits this long, so that no such answer is taken for the transfer's own.
    static constexpr platform::Millis kSettleMs = 500;
    // The record of the last transfer's rows (never the card list file "sperrl.dat").
    static constexpr const char* kRecordFile = "sperrl_gesendet.dat";

    explicit BlockListTransfer(program::Context& ctx);
    ~BlockListTransfer() override;
    BlockListTransfer(const BlockListTransfer&) = delete;
    BlockListTransfer& operator=(const BlockListTransfer&) = delete;

    void Command3_Click();
    bool laeuft() const { return state_ != State::Idle; }

    // link::LineTransfer
    void modulAck() override;
    void modulNak() override;
    std::string belegtText() const override;

private:
    enum class State { Idle, Settling, Awaiting };

    std::vector<BlockListRow> takeRows() const;
    bool refuseToStart(const BlockListPlan& plan);
    void sendCurrent(); // the frame of plan_ at current_, or the end when none is left
    void send();
    void givenUp(link::GivenUp why);
    void taken(); // the module took the frame and owes no answer to any of its sends
    void finish();
    void fail(const std::string& why);
    void end(std::size_t rowsSent);
    void writeRecord(std::size_t rowsSent);
    void cancelCall();
    std::string failedFrameText() const;

    void label3(const std::string& caption);
    void statusText(const std::string& text);
    void listeOben(const std::string& line);
    void logbuch(const std::string& text);

    program::Context& ctx_;
    State state_ = State::Idle;
    std::vector<BlockListRow> rows_;
    BlockListPlan plan_;
    std::size_t current_ = 0; // the frame of plan_ in flight
    link::FrameResend resend_;
    platform::CallId call_ = 0; // the wait before the first frame
};

} // namespace korvant::cards
