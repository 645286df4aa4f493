// The terminal dialogue on the main window: wiring, the answer time-out with the course
// every unanswered wait ends in, the bounded waits, and small helpers.
#include "link/terminal/terminal_dialogue.h"

#include "link/frames.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"
#include "shell/utilities.h"

namespace korvant::link {
namespace {

// The timers whose ticks are the dialogue's steps.
constexpr const char* kTimers[] = {"Timer8", "TimerMles", "Timer10", "Timer3", "Timer4",
                                   "Timer9", "Timer5",    "Timer6",  "Timer7"};

} // namespace

TerminalDialogue::TerminalDialogue(program::Context& ctx, Link& link)
    : ctx_(ctx), link_(link), form_(ctx.Form1()) {
    auto on = [this](const char* name, void (TerminalDialogue::*handler)()) {
        form_.get<platform::Timer>(name).TimerEvent = [this, handler] { (this->*handler)(); };
    };
    on("Timer8", &TerminalDialogue::Timer8_Timer);
    on("TimerMles", &TerminalDialogue::TimerMles_Timer);
    on("Timer10", &TerminalDialogue::Timer10_Timer);
    on("Timer3", &TerminalDialogue::Timer3_Timer);
    on("Timer4", &TerminalDialogue::Timer4_Timer);
    on("Timer9", &TerminalDialogue::Timer9_Timer);
    on("Timer5", &TerminalDialogue::Timer5_Timer);
    on("Timer6", &TerminalDialogue::Timer6_Timer);
    on("Timer7", &TerminalDialogue::Timer7_Timer);
    form_.get<platform::CommandButton>("Command13").Click = [this] { Command13_Click(); };
    form_.get<platform::CommandButton>("Command17").Click = [this] {
        if (!ended_) Command17_Click();
    };
}

TerminalDialogue::~TerminalDialogue() {
    stopAllWaits();
    ctx_.loop.cancel(repeat_);
    // The window outlives the dialogue: its timers and buttons must not call into it.
    for (const char* name : kTimers) form_.get<platform::Timer>(name).TimerEvent = nullptr;
    form_.control("Command13").Click = nullptr;
    form_.control("Command17").Click = nullptr;
}

// ---------------------------------------------------------------- answer time-out

void TerminalDialogue::Timer8_Timer() {
    timer("Timer8", false);
    trace("Timer8_Timer");
    if (readOutGoesOn()) readOutGivenUp(kNoPinAnswer.why);
    else downloadGivenUp(kNoPinAnswer);
}

void TerminalDialogue::jobEnds() {
    jobStops();
    link_.modulAuf19200Zurueck();
    resume();
    link_.startUpNeu();
}

void TerminalDialogue::jobStops() {
    // Whatever the job was waiting for or about to do, it ends here.
    stopSteps();
    auto& bar = form_.get<platform::ProgressBar>("ProgressBar1");
    bar.setVisible(false);
    bar.setValue(1);
    batch_ = false;
    versionQuery_ = false;
    boxWaits_ = false;
    plant().AuslesenOffenAktiv = false;
    auftragEnde();
    enable("Command16", true);
    enable("mnDownload", true);
    enable("mnAuslesen", true);
    jobButtons(true);
    link_.empfang.Rohempfang = false;
    // Nothing is on its way any more, so nothing more counts as its confirmation.
    link_.empfang.AbbildUebertragung = false;
    downloadSlot_ = -1;
    returned_ = Return::None;
    tabsBack();
    enable("mnKorvant", true);
    pointer(platform::MousePointer::Arrow);
}

void TerminalDialogue::resume() {
    auftragEnde();
    resuming_ = true;
    link_.AbfrageFortsetzen();
    resuming_ = false;
}

void TerminalDialogue::fortgesetzt() {
    if (resuming_ || !jobRuns()) return;
    // Resumed by the operator (or any part but the dialogue) while a job ran: the module
    // works on the line again, so the job cannot go on. Module and port are at 19200 already.
    trace("fortgesetzt");
    const bool chain = plant().AuslesenOffenAktiv;
    // The job stops before a download it broke off is dealt with: a box of its save runs the
    // event loop, in which no step of the job may run.
    const BrokenOff b = brokenOff();
    jobStops();
    downloadBrokenOff(b);
    // The plant load left the module start-up to the end of the read-outs.
    if (chain) link_.startUpNeu();
}

void TerminalDialogue::programmEndet() {
    // The shut-down sends its own frames: the job stops, and from here on no job starts, no
    // step runs and no answer is taken. A download broken off is logged as any other, once
    // its steps and waits are gone: nothing its save does can carry the job on.
    const BrokenOff b = brokenOff();
    ended_ = true;
    jobStops();
    downloadBrokenOff(b);
}

void TerminalDialogue::auftragEnde() {
    // The next job sets both again; until then an answer finds no job to act in.
    link_.Terminalauftrag = 0;
    if (addressed()) link_.Terminaladresse = kNoTerminalLeft;
}

void TerminalDialogue::givenUp(const std::string& what) {
    listeOben(stamp() + " " + what);
    logbuch(" " + what);
    jobEnds();
}

// ---------------------------------------------------------------- bounded waits

void TerminalDialogue::startWait(platform::CallId& id, platform::Millis ms, void (TerminalDialogue::*onExpiry)()) {
    ctx_.loop.cancel(id);
    platform::CallId* slot = &id;
    id = ctx_.loop.callLater(ms, [this, slot, onExpiry] {
        *slot = 0;
        (this->*onExpiry)();
    });
}

void TerminalDialogue::stopWait(platform::CallId& id) {
    ctx_.loop.cancel(id);
    id = 0;
}

void TerminalDialogue::stopAllWaits() {
    stopWait(imageWait_);
    stopWait(atoWait_);
    stopWait(confirmationWait_);
}

void TerminalDialogue::stopSteps() {
    for (const char* name : kTimers) timer(name, false);
    stopAllWaits();
    stopWait(repeat_);
}

bool TerminalDialogue::jobRuns() const {
    for (const char* name : kTimers)
        if (timerOn(name)) return true;
    return imageWait_ != 0 || atoWait_ != 0 || confirmationWait_ != 0 || repeat_ != 0 || batch_ || versionQuery_ ||
           boxWaits_ || plant().AuslesenOffenAktiv;
}

// ---------------------------------------------------------------- helpers

void TerminalDialogue::trace(const std::string& function, const std::string& variable, const std::string& value) {
    shell().Ablaufprotokoll(function, variable, value, "");
}

void TerminalDialogue::uebergangen(int t, const std::string& answer) {
    std::string who = "Modul";
    if (t >= 0 && t <= 7) who = name(t).empty() ? "KORVANT" + platform::str(t + 1) : name(t);
    const std::string text = who + ": Antwort " + answer + " übergangen, kein Auftrag wartet darauf";
    listeOben(stamp() + " " + text);
    logbuch(" " + text);
}

void TerminalDialogue::listeOben(const std::string& line) { shell().ListeOben(line); }

void TerminalDialogue::logbuch(const std::string& text) { shell().LogDateiSchreiben(text); }

std::string TerminalDialogue::stamp() const { return platform::formatStamp(ctx_.clock.now()); }

void TerminalDialogue::timer(const char* name, bool on) { form_.get<platform::Timer>(name).setEnabled(on); }

bool TerminalDialogue::timerOn(const char* name) const { return form_.get<platform::Timer>(name).enabled(); }

void TerminalDialogue::enable(const char* name, bool on) { form_.control(name).setEnabled(on); }

void TerminalDialogue::jobButtons(bool on) {
    enable("Command10", on);
    enable("Command14", on);
    enable("Command16", on);
}

void TerminalDialogue::tabsBack() {
    if (link_.Modulbereit) enable("SSTab1", true);
}

void TerminalDialogue::pointer(platform::MousePointer p) { form_.setMousePointer(p); }

std::string TerminalDialogue::name(int slot) const {
    if (slot < 0 || slot > 7) return "";
    return form_.control("Label6", slot).caption();
}

std::string TerminalDialogue::imageFile(int slot) const { return shell::Programmpfad(ctx_.data) + name(slot) + ".S2D"; }

int TerminalDialogue::slot() const { return link_.Terminaladresse - kFirstAddress; }

bool TerminalDialogue::addressed() const { return slot() >= 0 && slot() <= 7; }

bool TerminalDialogue::checkedForAll() const { return prompt().get<platform::CheckBox>("Check1").value() == 1; }

} // namespace korvant::link
