// Wiring of the switching times onto the main window and the door-control popup, and the
// small helpers every part of them uses.
#include "schedule/schedule.h"

#include "platform/text/datetime_format.h"

namespace korvant::schedule {

namespace {

// The items of the door-control popup, by code 0 to 7.
constexpr const char* kSteuerpunkte[8] = {"mnNormal",   "mn2Closed",        "mn2Kontrolled", "mn2Opned",
                                          "mn2tClosed", "mn2tKontrolliert", "mn2tOffen",     "mn2Validate"};

// Form1's controls whose clicks the switching times handle.
struct Klick {
    const char* control;
    void (Schedule::*handler)();
};
constexpr Klick kKlicks[] = {
    {"Command4", &Schedule::Command4_Click},     {"Command5", &Schedule::Command5_Click},
    {"Command6", &Schedule::Command6_Click},     {"Combo1", &Schedule::Combo1_Click},
    {"Option1", &Schedule::Option1_Click},       {"Option2", &Schedule::Option2_Click},
    {"Option3", &Schedule::Option3_Click},       {"MSFlexGrid3", &Schedule::MSFlexGrid3_Click},
    {"mnAuslesen", &Schedule::mnAuslesen_Click}, {"mnDownload", &Schedule::mnDownload_Click},
    {"Buttondiagramm", &Schedule::Buttondiagramm_Click},
};

} // namespace

Schedule::Schedule(program::Context& ctx) : ctx_(ctx), form_(ctx.Form1()) {
    // A read request is not lost while a booking fetch runs: its answer comes after the fetch.
    resend_.holdWhile([this] { return ZrwModus == kAuslesen && verbindung().buchungsabrufLaeuft(); }, kNachschau);
    for (const Klick& k : kKlicks) form_.control(k.control).Click = [this, h = k.handler] { (this->*h)(); };
    form_.control("Combo1").Change = [this] { Combo1_Change(); };

    auto& text4 = form_.control("Text4");
    text4.Change = [this] { Text4_Change(); };
    text4.KeyDown = [this](int& k, int s) { Text4_KeyDown(k, s); };
    text4.KeyPress = [this](int& k) { Text4_KeyPress(k); };
    auto& text5 = form_.control("Text5");
    text5.Change = [this] { Text5_Change(); };
    text5.KeyPress = [this](int& k) { Text5_KeyPress(k); };

    form_.get<platform::Timer>("ZrwTimer").TimerEvent = [this] { ZrwTimer_Timer(); };

    auto& popup = ctx_.windows["frmMenue"];
    for (int code = 0; code < 8; ++code) popup.control(kSteuerpunkte[code]).Click = [this, code] { Steuerbefehl(code); };
}

Schedule::~Schedule() {
    nichtMehrWarten();
    for (platform::CallId id : danach_) ctx_.loop.cancel(id);
    if (verbindung().leitungsinhaber() == this) verbindung().leitungFreigeben(*this);
    // The windows outlive the switching times: their controls must not call into them.
    for (const Klick& k : kKlicks) form_.control(k.control).Click = nullptr;
    form_.control("Combo1").Change = nullptr;
    for (const char* name : {"Text4", "Text5"}) {
        auto& box = form_.control(name);
        box.Change = nullptr;
        box.KeyDown = nullptr;
        box.KeyPress = nullptr;
    }
    form_.get<platform::Timer>("ZrwTimer").TimerEvent = nullptr;
    auto& popup = ctx_.windows["frmMenue"];
    for (const char* item : kSteuerpunkte) popup.control(item).Click = nullptr;
}

void Schedule::Buttondiagramm_Click() { diagramm_.Buttondiagramm_Click(); }

std::string Schedule::stamp() const { return platform::formatStamp(ctx_.clock.now()); }

void Schedule::statusText(const std::string& text) {
    form_.get<platform::StatusBar>("StatusBar1").setPanelText(1, text);
}

void Schedule::label5(const std::string& text) { form_.control("Label5").setCaption(text); }

void Schedule::timer(const char* name, bool on) { form_.get<platform::Timer>(name).setEnabled(on); }

void Schedule::enable(const char* name, bool on) { form_.control(name).setEnabled(on); }

std::string Schedule::terminalName(int t) const { return form_.control("Label6", t - 1).caption(); }

void Schedule::nachHandler(std::function<void()> fn) {
    // The id is taken off the list when the call runs; calls run in the order they were made.
    danach_.push_back(ctx_.loop.callLater(0, [this, fn = std::move(fn)] {
        danach_.erase(danach_.begin());
        fn();
    }));
}

} // namespace korvant::schedule
