// The flow trace, the activity log and the event list. Neither the trace nor the log ever
// fails its caller: a file that cannot be written is reported once in the status bar.
#include "shell/shell.h"
#include "shell/trace_line.h"

#include "platform/text/datetime_format.h"
#include "platform/text/shown_text.h"

namespace korvant::shell {

namespace {
bool ticked(const platform::Form& f, const char* name) {
    return f.get<platform::CheckBox>(name).value() == 1;
}
} // namespace

void Shell::fehlerImStatus(const std::string& fehler) {
    if (schreibfehlerGemeldet_) return;
    schreibfehlerGemeldet_ = true;
    form1().get<platform::StatusBar>("StatusBar1").setPanelText(1, fehler);
}

void Shell::LogDateiSchreiben(const std::string& text) {
    const auto r = ctx_.data.appendLines("LogDatei.dat", {stempel() + text});
    if (r.ok) schreibfehlerGemeldet_ = false;
    else fehlerImStatus(r.error);
}

void Shell::ListeOben(const std::string& line) { form1().get<platform::ListBox>("List1").addItem(line, 0); }

void Shell::Ablaufprotokoll(const std::string& funktion, const std::string& variable, const std::string& wert,
                            const std::string& fehler) {
    const platform::Form& f = form1();
    TraceBoxes boxes;
    boxes.detailiert = ticked(f, "Check4");
    if (!boxes.detailiert) return;
    boxes.funktionen = ticked(f, "Check9");
    boxes.variablen = ticked(f, "Check8");
    boxes.fehler = ticked(f, "Check7");
    boxes.datei = ticked(f, "Check6");

    const platform::DateTime jetzt = ctx_.clock.now();
    // A value may come from a data file: the trace shows at most its head.
    const TraceLine t = traceZeile(boxes, platform::formatTime(jetzt), funktion, variable, platform::shown(wert),
                                   platform::shown(fehler));
    if (t.inDatei) {
        const auto r = ctx_.data.appendLines("KorAccess.log", {t.zeile});
        if (!r.ok) fehlerImStatus(r.error);
    }
    auto& list1 = f.get<platform::ListBox>("List1");
    if (t.inListe) {
        list1.addItem(platform::formatDate(jetzt) + " " + t.zeile, 0);
        LogDateiSchreiben(t.zeile);
    }
    if (list1.listCount() > kMaxListenzeilen) list1.clear();
}

} // namespace korvant::shell
