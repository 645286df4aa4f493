/*
 * Sends the card list to the module as block-list frames, one at a time, when Command3 is clicked.
 * The click checks for a running transfer, another line holder and terminal mode, and takes a copy
 * of the grid rows. It plans the frames, refuses an overfull list or a closed port, and claims the
 * line. It then stops polling and waits kSettleMs before the first send. resend_ calls send,
 * givenUp and taken; taken advances current_ until the plan is done. finish and fail both lead to
 * end, which releases the line and writes the record of rows sent.
 */
#include "cards/transfer/block_list_transfer.h"

#include "link/frames.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

namespace korvant::cards {
namespace {

const char* const kNoAnswer = "keine Antwort vom Modul";
const char* const kRefused = "Modul lehnt ab";
const char* const kPortGone = "Schnittstelle nicht verfügbar";

} // namespace

// The three callbacks are, in order, how resend_ sends the current frame again, gives it up, and
// reports it taken.
BlockListTransfer::BlockListTransfer(program::Context& ctx)
    : ctx_(ctx), resend_(ctx.loop, link::ResendRules{kAnswerWaitMs}, [this] { send(); },
                         [this](link::GivenUp why) { givenUp(why); }, [this] { taken(); }) {
    ctx_.Form1().get<platform::CommandButton>("Command3").Click = [this] { Command3_Click(); };
}

BlockListTransfer::~BlockListTransfer() {
    cancelCall();
    // The line is released only if this transfer still holds it.
    if (ctx_.sub.link && ctx_.sub.link->leitungsinhaber() == this) ctx_.sub.link->leitungFreigeben(*this);
}

std::string BlockListTransfer::belegtText() const { return "Sperrliste wird übertragen, bitte warten!"; }

void BlockListTransfer::Command3_Click() {
    ctx_.sub.shell->Ablaufprotokoll("Command3_Click", "", "0", "");
    link::LinkApi& link = *ctx_.sub.link;
    if (laeuft()) {
        statusText(belegtText());
        return;
    }
    if (const link::LineTransfer* holder = link.leitungsinhaber()) {
        statusText(holder->belegtText());
        return;
    }
    if (link.Terminalmodus == 1) {
        statusText("KORVANT Verbindung läuft: Sperrliste jetzt nicht übertragen!");
        return;
    }
    // The rows are taken once: edits while the transfer runs change nothing that is sent.
    std::vector<BlockListRow> rows = takeRows();
    BlockListPlan plan = planBlockList(rows, ctx_.sub.plant->optionen.Betriebsart);
    if (refuseToStart(plan)) return;
    // The line is claimed only after planning and the refusals, so a refused start never holds it.
    // rows_ and plan_ stay untouched until the claim succeeds.
    if (!link.leitungBelegen(*this)) {
        statusText("KORVANT Verbindung läuft: Sperrliste jetzt nicht übertragen!");
        return;
    }
    rows_ = std::move(rows);
    plan_ = std::move(plan);
    current_ = 0;
    // Polling stops before the settle wait, so that its last answers arrive during the wait.
    ctx_.Form1().get<platform::Timer>("Timer1").setEnabled(false);
    state_ = State::Settling;
    call_ = ctx_.loop.callLater(kSettleMs, [this] {
        // Clearing call_ here keeps cancelCall from cancelling an id that has already fired.
        call_ = 0;
        state_ = State::Awaiting;
        sendCurrent();
    });
}

std::vector<BlockListRow> BlockListTransfer::takeRows() const {
    const auto& grid = ctx_.Form1().get<platform::FlexGrid>("MSFlexGrid2");
    std::vector<BlockListRow> rows;
    // Grid row 0 is skipped, so rows[k] is grid row k + 1, the numbering that frames and the
    // record use.
    for (int r = 1; r < grid.rows(); ++r) rows.push_back({grid.textMatrix(r, 1), grid.textMatrix(r, 2), grid.textMatrix(r, 3)});
    return rows;
}

bool BlockListTransfer::refuseToStart(const BlockListPlan& plan) {
    auto& box = ctx_.services.messageBox;
    if (plan.overfullPosition != 0) {
        box.show("KORVANT " + std::to_string(plan.overfullPosition) + ": mehr als " +
                     std::to_string(kMaxEntriesPerTerminal) + " Einträge!\r\nDie Sperrliste wird nicht übertragen.",
                 platform::Buttons::OK, platform::Icon::Exclamation, "");
        return true;
    }
    if (!ctx_.sub.link->portOffen()) {
        box.show("Die Schnittstelle ist nicht geöffnet!\r\nDie Sperrliste wird nicht übertragen.", platform::Buttons::OK,
                 platform::Icon::Exclamation, "");
        return true;
    }
    return false;
}

void BlockListTransfer::send() {
    // Used both for the first send and for every resend; it always sends the frame at current_.
    const BlockListFrame& f = plan_.frames[current_];
    const bool entry = f.kind == BlockListFrame::Kind::Entry;
    if (entry) label3(sendingCaption(f.row, f.position));
    link::LinkApi& link = *ctx_.sub.link;
    link.Antwortcode = 0;
    // When the send fails, resend_ is not told of it, and the transfer ends at once.
    if (!link.TelegrammSenden(f.text)) {
        fail(kPortGone);
        return;
    }
    // Only entries go to the list and the log; end marks are sent without a line.
    if (entry) {
        const std::string frame = link::moduleFrame(f.text);
        listeOben(platform::formatStamp(ctx_.clock.now()) + frame);
        logbuch(" " + frame);
    }
    resend_.sent();
}

// A handshake before the first frame, or after the end, answers no send of the transfer's:
// FrameResend owes it nothing.
void BlockListTransfer::modulAck() { resend_.answered(); }

void BlockListTransfer::modulNak() { resend_.refused(); }

void BlockListTransfer::givenUp(link::GivenUp why) { fail(why == link::GivenUp::Refused ? kRefused : kNoAnswer); }

void BlockListTransfer::taken() {
    // Bewegen follows each taken entry but never an end mark.
    if (plan_.frames[current_].kind == BlockListFrame::Kind::Entry) ctx_.sub.link->Bewegen();
    ++current_;
    sendCurrent();
}

void BlockListTransfer::sendCurrent() {
    // A plant without terminals and an empty card list leave nothing to send.
    if (current_ >= plan_.frames.size()) {
        finish();
        return;
    }
    // resend_ starts over for each frame, before that frame's first send.
    resend_.begin();
    send();
}

void BlockListTransfer::finish() {
    end(rows_.size());
    label3("Fertig");
}

void BlockListTransfer::fail(const std::string& why) {
    // current_ still points at the frame that failed, because only taken advances it.
    const BlockListFrame& f = plan_.frames[current_];
    const std::string what = failedFrameText();
    // The rows before the failed entry went out whole.
    end(f.kind == BlockListFrame::Kind::Entry ? static_cast<std::size_t>(f.row - 1) : rows_.size());
    label3("Abbruch bei " + what);
    statusText("Sperrliste nicht vollständig übertragen: " + why + " bei " + what);
    listeOben(platform::formatStamp(ctx_.clock.now()) + " Sperrliste Übertragung abgebrochen bei " + what + ": " + why);
    logbuch(" Sperrliste Übertragung abgebrochen bei " + what + ": " + why);
}

std::string BlockListTransfer::failedFrameText() const {
    const BlockListFrame& f = plan_.frames[current_];
    if (f.kind == BlockListFrame::Kind::Entry) return "Nr " + platform::str(f.row) + " / " + platform::str(f.position);
    return "Endmarke KORVANT " + std::to_string(f.position);
}

void BlockListTransfer::end(std::size_t rowsSent) {
    // The pending settle call and the resend are stopped before the state goes Idle, so no late
    // callback sends again.
    cancelCall();
    resend_.stop();
    state_ = State::Idle;
    link::LinkApi& link = *ctx_.sub.link;
    link.leitungFreigeben(*this);
    // Polling comes back only when the module is ready. Otherwise Timer1 stays off.
    if (link.Modulbereit) ctx_.Form1().get<platform::Timer>("Timer1").setEnabled(true);
    writeRecord(rowsSent);
}

void BlockListTransfer::writeRecord(std::size_t rowsSent) {
    // The file is rewritten with exactly rowsSent lines. Example: a failure at row 4's entry gives
    // lines "001" to "003", and a failure before any row went out leaves the file empty.
    const platform::FileResult r = ctx_.data.rewriteLines(kRecordFile, sentRecordLines(rows_, rowsSent));
    if (r.ok) return;
    listeOben(platform::formatStamp(ctx_.clock.now()) + " " + r.error);
    logbuch(" " + r.error);
    statusText(r.error);
}

void BlockListTransfer::cancelCall() {
    if (call_ != 0) ctx_.loop.cancel(call_);
    call_ = 0;
}

void BlockListTransfer::label3(const std::string& caption) {
    ctx_.Form1().get<platform::Label>("Label3").setCaption(caption);
}

void BlockListTransfer::statusText(const std::string& text) {
    ctx_.Form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, text);
}

void BlockListTransfer::listeOben(const std::string& line) { ctx_.sub.shell->ListeOben(line); }

void BlockListTransfer::logbuch(const std::string& text) { ctx_.sub.shell->LogDateiSchreiben(text); }

} // namespace korvant::cards
