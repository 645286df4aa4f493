#include "link/polling/status_polling.h"

#include "link/frames.h"
#include "link/pictures.h"
#include "platform/text/codec.h"
#include "platform/text/datetime_format.h"

namespace korvant::link {

StatusPolling::StatusPolling(program::Context& ctx, Link& link)
    : ctx_(ctx), link_(link), form_(ctx.Form1()),
      radioClock_(firstDue(Recurrence::RadioClockQuery, ctx.clock.now())),
      midnight_(firstDue(Recurrence::MidnightJobs, ctx.clock.now())) {}

void StatusPolling::Timer1_Timer() {
    ctx_.sub.shell->Ablaufprotokoll("Timer1_Timer");
    if (link_.leitungAllein()) {
        // A transfer holds the line alone: no request may fall between its frames.
        timer("Timer1", false);
        return;
    }
    if (link_.Abfragefreigabe == 0) {
        // The tick after a NAK only lets the next one ask again.
        link_.Abfragefreigabe = 1;
        return;
    }
    if (link_.abholung.holdsRound(ctx_.loop.now())) {
        // A booking fetch still brings bookings: the next request would break it off. Timer1
        // stays on, so the round goes on one interval after the fetch has ended.
        return;
    }
    noteUnanswered();
    link_.Abfragezeiger = nextSlot(link_.Abfragezeiger);
    link_.Bewegen();
    timer("Timer1", false);

    if (link_.Schnittstellenfehler) {
        link_.EistelLaden();
        // A port that opened again may have lost what the module said meanwhile: the module
        // starts over, which switches polling on again at its end.
        if (!link_.Schnittstellenfehler && link_.portOffen()) link_.startUpNeu();
        return;
    }
    bool radioClockDue = false;
    if (link_.Abfragemodus == 0) {
        if (link_.SchnittstelleEingestellt) {
            const plant::Anlageoptionen& o = ctx_.sub.plant->optionen;
            const PollRequest r = pollRequest(o.TAKT, link_.Abfragezeiger, o.Betriebsart, ctx_.clock.now(), o.TIME);
            if (r.round) {
                repeats_.askedInRound(r.terminal);
                askInRound(r.terminal);
                return; // a tick that asked leaves the idle steps to the next idle slot
            }
            // An idle tick asks a refused or unanswered terminal again, unless its own jobs
            // are due.
            const bool idleJobsDue = isDue(radioClock_, ctx_.clock.now()) || isDue(midnight_, ctx_.clock.now());
            if (o.TAKT == 1 && !idleJobsDue) {
                if (const int t = repeats_.takeRepeat(o.Betriebsart, link_.bytesHeard)) {
                    askInRound(t);
                    return;
                }
            }
            if (r.terminal != 0) askTerminalOne();
            // Every tick keeps polling alive, also one that sent nothing.
            armWeitertimer1();
            if (ctx_.clock.now().second == 30) form_.get<platform::TextBox>("Text1").setText("");
        }
        radioClockDue = takeIfDue(radioClock_, ctx_.clock.now());
    }
    if (takeIfDue(midnight_, ctx_.clock.now())) midnightJobs(); // asks the radio clock as well
    else if (radioClockDue) link_.Command7_Click();
}

void StatusPolling::noteUnanswered() {
    const int t = asked_;
    asked_ = 0;
    if (t >= 1 && t <= 8 && link_.statusAnswers[static_cast<std::size_t>(t - 1)] == answersAtAsk_)
        repeats_.unanswered(t, link_.bytesHeard);
    // A fetch whose first booking never came is as good as a request left unanswered.
    if (link_.abholung.lostFirst(ctx_.loop.now())) {
        repeats_.unanswered(link_.abholung.terminal, link_.bytesHeard);
        link_.abholung.ended();
    }
}

void StatusPolling::askInRound(int t) {
    link_.Abfrageterminal = t;
    const std::string frame = moduleFrame(statusRequest(t));
    armWeitertimer1();
    if (!link_.portOffen()) return;
    asked_ = t;
    answersAtAsk_ = link_.statusAnswers[static_cast<std::size_t>(t - 1)];
    link_.senden(frame);
    link_.statusAnfrageGesendet();
    form_.get<platform::TextBox>("Text1").setText(platform::cp1252ToUtf8(frame));
    form_.get<platform::PictureBox>("Picture2", t - 1).setPicture(pictures::kAsked);
    if (form_.get<platform::CheckBox>("Check4").value() == 1)
        ctx_.sub.shell->ListeOben(stamp() + " " + form_.get<platform::Label>("Label6", t - 1).caption() +
                                  " Status anfrage ");
}

void StatusPolling::askTerminalOne() {
    if (!link_.portOffen()) return;
    const std::string frame = moduleFrame(statusRequest(1));
    link_.senden(frame);
    link_.statusAnfrageGesendet();
    form_.get<platform::TextBox>("Text1").setText(platform::cp1252ToUtf8(frame));
}

void StatusPolling::midnightJobs() {
    ctx_.sub.bookings->Datenbegrenzung();
    form_.get<platform::FlexGrid>("MSFlexGrid1").clear();
    ctx_.sub.bookings->ListeLaden();
    link_.Command7_Click();
}

void StatusPolling::weitertimer1_Timer() {
    timer("weitertimer1", false);
    ctx_.sub.shell->Ablaufprotokoll("weitertimer1_Timer");
    // A transfer that holds the line alone switches polling on again itself when it ends.
    if (link_.Modulbereit && link_.Terminalmodus == 0 && !link_.leitungAllein()) timer("Timer1", true);
}

void StatusPolling::requestRefused() {
    // The switching-time download switches polling on again itself when it ends; the
    // read-out lets it run beside its requests.
    constexpr int kZeitenDownload = 2;
    if (link_.Terminalmodus != 0 || link_.Abfragemodus != 0 || ctx_.sub.schedule->ZrwModus == kZeitenDownload) return;
    // The status request or the booking fetch of this terminal was refused.
    repeats_.refused(link_.Abfrageterminal);
    armWeitertimer1();
}

void StatusPolling::armWeitertimer1() {
    if (link_.Modulbereit) timer("weitertimer1", true);
}

void StatusPolling::timer(const char* name, bool on) { form_.get<platform::Timer>(name).setEnabled(on); }

std::string StatusPolling::stamp() const { return platform::formatStamp(ctx_.clock.now()); }

} // namespace korvant::link
