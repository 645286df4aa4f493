// The link on the main window: wiring, the one guarded output, frames and handshakes, and
// the small helpers every part of the link uses.
#include "link/link.h"

#include "link/frames.h"
#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"
#include "platform/text/vbstring.h"

namespace korvant::link {

Link::Link(program::Context& ctx)
    : ctx_(ctx), form_(ctx.Form1()), byteMonitor_(form_.get<platform::ListBox>("List4")),
      eventList_(form_.get<platform::ListBox>("List1")),
      progress_(form_.get<platform::ProgressBar>("ProgressBar1")),
      monitorMenu_(form_.get<platform::Menu>("Monitor")) {
    // The serial control's design-time settings: the speed the module talks at.
    ctx_.port.setSettings(kModuleSettings);
    ctx_.port.onComm = [this](int ev) { MSComm1_OnComm(ev); };
    ctx_.clock.onTimeChanged = [this] { SysInfo1_TimeChanged(); };

    form_.get<platform::Timer>("Timer2").TimerEvent = [this] { Timer2_Timer(); };
    form_.get<platform::Timer>("Zeitanzeigen").TimerEvent = [this] { Zeitanzeigen_Timer(); };
    form_.get<platform::Timer>("Timer1").TimerEvent = [this] {
        if (polling_) polling_->Timer1_Timer();
    };
    form_.get<platform::Timer>("weitertimer1").TimerEvent = [this] {
        if (polling_) polling_->weitertimer1_Timer();
    };
    form_.get<platform::CommandButton>("Command7").Click = [this] { Command7_Click(); };
    form_.get<platform::CommandButton>("Command8").Click = [this] { Command8_Click(); };
    form_.get<platform::CommandButton>("Command15").Click = [this] { Command15_Click(); };
    form_.get<platform::CommandButton>("Command11").Click = [this] { AbfrageFortsetzen(); };
    form_.get<platform::CommandButton>("Command10").Click = [this] { Command10_Click(); };
    form_.get<platform::CommandButton>("Command12").Click = [this] { Command12_Click(); };
    form_.get<platform::CommandButton>("Command14").Click = [this] { Command14_Click(); };
    form_.get<platform::CommandButton>("Command16").Click = [this] { Command16_Click(); };
    form_.get<platform::TextBox>("Text14").Change = [this] { Text14_Change(); };
    form_.get<platform::Menu>("Monitor").Click = [this] { Monitor_Click(); };

    // Start values: every terminal's next door state is logged once.
    ZustandProtokollieren.fill(true);
}

Link::~Link() {
    ctx_.loop.cancel(retry_);
    ctx_.loop.cancel(idRetry_);
    ctx_.loop.cancel(rueckkehrWait_);
    ctx_.loop.cancel(nachAuftrag_);
    for (platform::CallId id : postedBoxes_) ctx_.loop.cancel(id);
    ctx_.port.onComm = nullptr;
    ctx_.clock.onTimeChanged = nullptr;
}

// ---------------------------------------------------------------- output

bool Link::senden(std::string_view bytes) {
    if (beendet_) {
        // The shut-down's frames are its own (ausgabeRoh); nothing else comes between them.
        trace("senden", "nach Programmende nicht gesendet");
        return false;
    }
    if (!ausgeben(bytes)) return false;
    // Whose frame the answer will be: the transfer's that holds the line alone, or nobody's.
    if (answeredByHandshake(bytes)) antwortSchuld_.owe(leitungAllein(), ctx_.loop.now());
    return true;
}

bool Link::ausgeben(std::string_view bytes) {
    if (ctx_.port.isOpen() && ctx_.port.output(bytes)) return true;
    sendFailed();
    return false;
}

void Link::sendFailed() {
    Schnittstellenfehler = true;
    if (!sendFailureLogged_) {
        sendFailureLogged_ = true;
        const std::string why = ctx_.port.lastError();
        listeOben(stamp() + " Schnittstelle nicht offen, nicht gesendet");
        logbuch(" Schnittstelle nicht offen, nicht gesendet" + (why.empty() ? "" : ": " + why));
    }
    scheduleRetry();
}

bool Link::TelegrammSenden(const std::string& text, bool mitEnq) {
    std::string f = moduleFrame(platform::utf8ToCp1252(text));
    if (mitEnq) f.push_back(ENQ);
    return senden(f);
}

void Link::TelegrammSenden(int adr, std::string& b) {
    trace("Sende teil1", "b$=" + platform::cp1252ToUtf8(b) + " adr=", std::to_string(adr));
    trace("Sende teil2", "adr=", std::to_string(adr));
    const TerminalFrame t = link::terminalFrame(adr, b);
    b = t.frame;
    senden(t.bytes());
    trace("Senden ", "b$" + platform::cp1252ToUtf8(b), std::to_string(t.check));
    listeOben(stamp() + " " + platform::cp1252ToUtf8(b) + platform::str(t.check));
}

void Link::Antwort(bool JN) {
    trace("Antwort", "JN", JN ? "True" : "False");
    senden(handshakeBytes(Terminalmodus, Abfrageterminal, JN));
    if (!monitorAn()) return;
    if (Terminalmodus == 1) listeOben(stamp() + "Sende" + (JN ? " Ack" : " Nack"));
    else listeOben(stamp() + "Sende" + platform::str(Abfrageterminal) + (JN ? " Ack" : " Nack"));
}

bool Link::portOffen() const { return ctx_.port.isOpen(); }

void Link::ausgabeRoh(const std::string& bytes) { ausgeben(bytes); }

void Link::portSchliessen() {
    ctx_.loop.cancel(retry_);
    retry_ = 0;
    ctx_.port.close();
}

void Link::programmEndet() {
    // Between the shut-down's stop frames nothing may start the module again or carry a job on.
    ctx_.loop.cancel(rueckkehrWait_);
    rueckkehrWait_ = 0;
    ctx_.loop.cancel(idRetry_);
    idRetry_ = 0;
    // The job's end first: the box of a download it breaks off is not shown either.
    if (terminalJobs_) terminalJobs_->programmEndet();
    for (platform::CallId id : postedBoxes_) ctx_.loop.cancel(id);
    postedBoxes_.clear();
    // A job broken off at 2400 baud: module and port back to 19200 before the stop frames,
    // as the answer time-out does, so the module hears the next start.
    if (ctx_.port.isOpen() && ctx_.port.settings() != kModuleSettings) modulAuf19200Zurueck();
    beendet_ = true;
}

void Link::startUpNeu() {
    if (beendet_) return;
    if (terminalauftragLaeuft()) {
        // Its frames would go into the job's dialogue with the terminal, and the job's answers
        // would stop it: it runs when the job has ended.
        startUpUnterbrochen_ = true;
        nachDemAuftrag();
        return;
    }
    startUpUnterbrochen_ = false;
    Befehl = 0;
    versuch = 0;
    gesend = 0;
    Antwortcode = 0;
    timer("Timer2", true);
}

void Link::nachDemAuftrag() {
    if (nachAuftrag_ != 0) return;
    nachAuftrag_ = ctx_.loop.callLater(0, [this] {
        nachAuftrag_ = 0;
        // A job still running resumes the module at its end, which looks again.
        if (terminalauftragLaeuft()) return;
        if (einstellungenOffen_) EistelLaden();
        if (startUpUnterbrochen_) startUpNeu();
    });
}

// ---------------------------------------------------------------- terminal jobs

// A terminal job would stop the module in the middle of a transfer's frames, and would take
// the module and the terminal from another terminal job: while a transfer holds the line or
// a terminal job runs, the job buttons only say so.
void Link::Command10_Click() {
    if (!refusedWhileJob()) terminalJobs_->Command10_Click();
}
void Link::Command12_Click() {
    // Its PIN would go into the exchange of the job that runs, at 2400 baud too.
    if (!refusedWhileJob()) terminalJobs_->Command12_Click();
}
void Link::Command14_Click() {
    if (!refusedWhileJob()) terminalJobs_->Command14_Click();
}
void Link::Command16_Click() {
    if (!refusedWhileJob()) terminalJobs_->Command16_Click();
}

void Link::GeheimzahlVergessen() {
    if (terminalJobs_) terminalJobs_->GeheimzahlVergessen();
}

bool Link::refusedWhileTransfer() {
    if (!leitungsinhaber_) return false;
    statusText(1, leitungsinhaber_->belegtText());
    return true;
}

bool Link::refusedWhileJob() {
    if (refusedWhileTransfer()) return true;
    if (!terminalJobs_) return true; // no job to start
    return terminalBelegt();
}

bool Link::terminalBelegt() {
    if (!terminalauftragLaeuft()) return false;
    const std::string& shown = form_.get<platform::StatusBar>("StatusBar1").panel(1).text;
    if (shown != kTerminalBelegt) vorBelegt_ = shown;
    statusText(1, kTerminalBelegt);
    return true;
}

void Link::belegtZuruecknehmen() {
    // The job is over: panel 1 shows again what it showed before a refusal said it ran.
    if (!vorBelegt_) return;
    if (form_.get<platform::StatusBar>("StatusBar1").panel(1).text == kTerminalBelegt) statusText(1, *vorBelegt_);
    vorBelegt_.reset();
}

// ---------------------------------------------------------------- transfers

bool Link::leitungBelegen(LineTransfer& t) {
    if (leitungsinhaber_ == &t) return true;
    // After the program's end the line carries the shut-down's frames alone.
    if (beendet_ || leitungsinhaber_ || Terminalmodus == 1) return false;
    leitungsinhaber_ = &t;
    return true;
}

void Link::leitungFreigeben(LineTransfer& t) {
    if (leitungsinhaber_ == &t) leitungsinhaber_ = nullptr;
}

// ---------------------------------------------------------------- booking fetch

bool Link::buchungsabrufLaeuft() const { return abholung.askedWithin(ctx_.loop.now(), kAbrufFrist); }

// ---------------------------------------------------------------- helpers

void Link::meldenDanach(std::string prompt, platform::Buttons buttons, platform::Icon icon, std::string title,
                        std::function<void()> danach) {
    // The id is taken off the list when the box runs; boxes run in the order they were posted.
    postedBoxes_.push_back(ctx_.loop.callLater(0, [this, prompt = std::move(prompt), buttons, icon,
                                                   title = std::move(title), danach = std::move(danach)] {
        postedBoxes_.erase(postedBoxes_.begin());
        ctx_.services.messageBox.show(prompt, buttons, icon, title);
        if (danach) danach();
    }));
}

std::string Link::stamp() const { return platform::formatStamp(ctx_.clock.now()); }

void Link::listeOben(const std::string& line) { ctx_.sub.shell->ListeOben(line); }

void Link::logbuch(const std::string& text) { ctx_.sub.shell->LogDateiSchreiben(text); }

void Link::trace(const std::string& function, const std::string& variable, const std::string& value,
                 const std::string& error) {
    ctx_.sub.shell->Ablaufprotokoll(function, variable, value, error);
}

bool Link::monitorAn() const { return monitorMenu_.checked(); }

bool Link::checked(const char* box) const { return form_.get<platform::CheckBox>(box).value() == 1; }

void Link::timer(const char* name, bool on) { form_.get<platform::Timer>(name).setEnabled(on); }

bool Link::timerOn(const char* name) const { return form_.get<platform::Timer>(name).enabled(); }

void Link::statusText(int panel, const std::string& text) {
    form_.get<platform::StatusBar>("StatusBar1").setPanelText(panel, text);
}

void Link::picture(const char* name, int index, int id) { form_.get<platform::PictureBox>(name, index).setPicture(id); }

std::string Link::terminalName(int n) const {
    if (n < 1 || n > 8) return "";
    return form_.get<platform::Label>("Label6", n - 1).caption();
}

} // namespace korvant::link
