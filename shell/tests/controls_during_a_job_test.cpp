// The whole program on the demo folder against the module simulator, on virtual time: while
// a download or a read-out waits for a terminal, the operator uses each control that would
// start or prepare a terminal job or send on the line. The request is turned down before it
// touches anything: the job's terminal and job number, the version query's counters, the
// enabled controls, the job's steps and the changed marks stay as they were, and nothing goes
// out. An edit of the image that is on its way waits for the next download. The job ends as
// it would have, and polling runs afterwards.
#include "bookings/bookings.h"
#include "link/frames.h"
#include "link/terminal/tests/terminal_fixture.h"
#include "plant/s2d_file.h"
#include "platform/text/codec.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "schedule/schedule.h"
#include "sim/frame_codec.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace korvant::shell::testing {
namespace {

using namespace program::testing;
using link::testing::TerminalFixture;

constexpr const char* kPin = "123456";
constexpr const char* kWrongPin = "654321";
const std::string kNames[] = {"Eingang", "Lager", "Buero"}; // modes 3, 2 and 4 (binary)
constexpr const char* kBusy = link::kTerminalBelegt;
constexpr const char* kBlockListBusy = "KORVANT Verbindung läuft: Sperrliste jetzt nicht übertragen!";
constexpr const char* kChangedQuestion = "Die Daten wurden verändert!\rSollen die Daten gespeichert werden ?";

// Where the job stands when the operator steps in. The download sends Lager and Buero; the
// read-out reads all three. Each PIN wait follows a refused PIN, after which the job gives
// the tab strip and the job buttons back, as it does for the operator.
enum Phase : unsigned {
    DownloadPinWait = 1,  // Buero's PIN sent again, its answer awaited
    Download2400 = 2,     // Buero's image on its way at 2400 baud, its return awaited
    ReadOutPinWait = 4,   // Eingang's PIN sent again, its answer awaited
    ReadOutImageWait = 8, // "E" sent to Eingang, its image awaited
};
constexpr unsigned kAll = DownloadPinWait | Download2400 | ReadOutPinWait | ReadOutImageWait;
// The tab strip and the job buttons are the operator's in these.
constexpr unsigned kPagesFree = DownloadPinWait | ReadOutPinWait | ReadOutImageWait;

const char* phaseName(Phase p) {
    switch (p) {
    case DownloadPinWait: return "DownloadPinWait";
    case Download2400: return "Download2400";
    case ReadOutPinWait: return "ReadOutPinWait";
    case ReadOutImageWait: return "ReadOutImageWait";
    }
    return "";
}

sim::InstallationConfig demoModule() {
    sim::InstallationConfig c;
    c.kinds = "32400000";
    c.pin = kPin;
    c.trueTime = sim::toSeconds({2026, 12, 12, 10, 0, 0});
    return c;
}

// What a control asked for during the job must leave as it was.
struct Snapshot {
    int adresse = 0, auftrag = 0, modus = 0, tab = 0;
    std::array<int, 8> versuche{};
    std::array<bool, 9> geaendert{};
    std::string enabled, timers;
    std::size_t sent = 0;
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << "adresse " << s.adresse << ", auftrag " << s.auftrag << ", modus " << s.modus << ", tab " << s.tab
        << ", versuche";
    for (int v : s.versuche) *os << ' ' << v;
    *os << ", geaendert";
    for (bool g : s.geaendert) *os << ' ' << g;
    *os << ", enabled" << s.enabled << ", timers" << s.timers << ", sent " << s.sent;
}

struct JobControls : ::testing::Test, ProgramFixture, WholeProgram {
    bookings::Bookings buchungen{ctx};
    schedule::Schedule zeiten{ctx};
    sim::Installation module{loop, demoModule()};
    std::size_t jobStart = 0;

    JobControls() : WholeProgram(ctx) {
        std::filesystem::copy(KORVANT_DEMO_DIR, folder.path, std::filesystem::copy_options::recursive);
        ctx.sub.bookings = &buchungen;
        ctx.sub.schedule = &zeiten;
        for (int t = 1; t <= 3; ++t) module.terminal(t).image = link::testing::patternImage(t, 10 * t);
        module.attach(line.farEnd());
        // Nobody is stored yet, so anybody logs in.
        modal.respond("Dialog5", [](platform::Form& f) { f.control("OKButton").operatorClick(); });
    }
    ~JobControls() override { module.detach(); }

    // Started, logged in, on the settings page.
    void start() {
        Form1().load();
        ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit && !on("Timer2"); }, 20'000, 10));
        Form1().get<platform::Menu>("mnPasswortein").operatorClick();
        ASSERT_EQ(Form1().windowState(), platform::WindowState::Maximised);
        showPage(1);
    }

    void reach(Phase p) {
        const bool download = p == DownloadPinWait || p == Download2400;
        // Buero changed (its door-open time), and for the download Lager too. A changed
        // terminal also lets the menu "&KORVANT" offer its items during the read-out.
        anlage.Speicherabbild[2].set(0, 9);
        if (download) anlage.Speicherabbild[1].set(0, 7);
        sh.Testaktuel();
        const char awaited = download ? '2' : '0';
        module.faults().answerPause = [awaited](std::string_view a) -> platform::Millis {
            return a == sim::terminalFrame(awaited, "J") ? 1'000 : 0;
        };
        if (download) link::testing::scriptPinPrompt(modal, loop, {{kPin}, {kWrongPin}, {kPin}});
        else link::testing::scriptPinPrompt(modal, loop, {{kWrongPin}, {kPin, true}});
        jobStart = line.capture().size();
        Form1().control(download ? "Command16" : "Command14").operatorClick();
        switch (p) {
        case DownloadPinWait:
            ASSERT_TRUE(advanceUntil([&] { return sentCount(pinTo(3, kPin)) == 1 && on("Timer8"); }, 60'000));
            break;
        case Download2400:
            ASSERT_TRUE(advanceUntil(
                [&] { return verbindung.empfang.AbbildUebertragung && verbindung.Terminaladresse == '2'; }, 90'000));
            break;
        case ReadOutPinWait:
            ASSERT_TRUE(advanceUntil([&] { return sentCount(pinTo(1, kPin)) == 1 && on("Timer8"); }, 60'000));
            break;
        case ReadOutImageWait:
            ASSERT_TRUE(advanceUntil([&] { return sentCount(eTo(1)) == 1; }, 60'000));
            break;
        }
    }

    Snapshot snapshot() {
        Snapshot s;
        s.adresse = verbindung.Terminaladresse;
        s.auftrag = verbindung.Terminalauftrag;
        s.modus = verbindung.Terminalmodus;
        s.tab = Form1().get<platform::TabStrip>("SSTab1").tab();
        s.versuche = verbindung.Versionsversuche;
        s.geaendert = sh.KorvantGeaendert;
        for (const char* c : {"List2", "Command9", "Command10", "Command12", "Command14", "Command16", "Command17",
                              "Command21", "SSTab1", "mnKorvant"})
            s.enabled += std::string(" ") + c + "=" + (Form1().control(c).enabled() ? "1" : "0");
        s.timers = link::testing::dialogueTimersOn(Form1());
        s.sent = line.capture().size();
        return s;
    }

    // --- the operator ---
    void showPage(int page) { Form1().get<platform::TabStrip>("SSTab1").setTab(page); }
    void click(const char* control) {
        auto& c = Form1().control(control);
        ASSERT_TRUE(c.enabled()) << control << " is not there for the operator";
        c.operatorClick();
    }
    void menu(const char* item) {
        auto& m = Form1().get<platform::Menu>(item);
        for (const platform::Menu* at = &m; at; at = at->parent)
            ASSERT_TRUE(at->enabled() && at->visible()) << item << " is not there for the operator";
        m.operatorClick();
    }
    void settingsRow(int row) {
        auto& list = Form1().get<platform::ListBox>("List2");
        ASSERT_TRUE(list.enabled());
        list.setListIndex(row);
    }

    // --- the line ---
    std::string sentSinceJobStart() const { return link::testing::portBytesSince(line, jobStart); }
    std::size_t sentCount(const std::string& bytes) const {
        return TerminalFixture::count(sentSinceJobStart(), bytes);
    }
    static std::string pinTo(int t, const std::string& pin) { return TerminalFixture::pinFrame(t, pin); }
    static std::string eTo(int t) { return TerminalFixture::toTerminal(t, "E"); }

    bool on(const char* timer) { return Form1().get<platform::Timer>(timer).enabled(); }
    std::string panel(int i) { return Form1().get<platform::StatusBar>("StatusBar1").panel(i).text; }
    std::string file(const std::string& name) { return data.readBytes(name).value_or("<missing>"); }
};

// ---------------------------------------------------------------- the controls

struct Ask {
    const char* name;
    unsigned phases;
    int page; // the page the operator goes to first, or -1 for the settings page the job runs on
    std::function<void(JobControls&)> act;
    const char* panel1; // what panel 1 says afterwards; null: whatever it said
    bool editsBuero = false; // an edit of Buero's image, which the download has on its way
    // What the control writes into panel 1 itself before it is turned down; null: nothing.
    const char* panelOwn = nullptr;
};

std::vector<Ask> asks() {
    const auto button = [](const char* name) { return [name](JobControls& j) { j.click(name); }; };
    const auto item = [](const char* name) { return [name](JobControls& j) { j.menu(name); }; };
    return {
        {"VersionRow", kAll, -1, [](JobControls& j) { j.settingsRow(17); }, kBusy, false, ""},
        {"PinRowChangesBuerosPin", Download2400, -1,
         [](JobControls& j) {
             j.modal.respond("Dialog3", [](platform::Form& d) {
                 d.get<platform::TextBox>("altPass").setText(kPin);
                 d.get<platform::TextBox>("neuPass1").setText(kWrongPin);
                 d.get<platform::TextBox>("neuPass2").setText(kWrongPin);
                 d.control("OKButton").operatorClick();
             });
             j.settingsRow(4);
             j.Form1().control("Label11", 2).operatorClick();
         },
         nullptr, true},
        {"GroupAuthorisationOnBuero", Download2400, -1,
         [](JobControls& j) {
             j.Form1().control("Picture2", 2).operatorClick();
             ASSERT_TRUE(j.sh.markiert(2));
             j.modal.respond("Gruppenbdlg", [](platform::Form& f) {
                 f.get<platform::ComboBox>("Combo1").setText("0007");
                 f.get<platform::CheckBox>("Check1").operatorClick();
                 f.control("OKButton").operatorClick();
             });
             j.menu("mnGruppenBerechtigung");
         },
         nullptr, true},
        {"PasswortSenden", kAll, -1, button("Command12"), kBusy},
        {"Baud19200", DownloadPinWait | ReadOutPinWait | ReadOutImageWait, -1, button("Command17"), kBusy},
        {"Abbrechen", kAll, -1, button("Command21"), kBusy},
        {"VersionButton", kPagesFree, -1, button("Command10"), kBusy},
        {"ReadOutButton", kPagesFree, -1, button("Command14"), kBusy},
        {"DownloadButton", kPagesFree, -1, button("Command16"), kBusy},
        {"MenuReadOut", kAll, -1, item("mnAuslesen"), kBusy},
        {"MenuDownload", kAll, -1, item("mnDownload"), kBusy},
        {"SwitchingTimesReadOut", kPagesFree, 2, item("mnAuslesen"), kBusy},
        {"SwitchingTimesDownload", kPagesFree, 2, item("mnDownload"), kBusy},
        {"BlockList", kPagesFree, 3, button("Command3"), kBlockListBusy},
        {"DoorControl", kAll, -1,
         [](JobControls& j) {
             j.doubles.messages.expect("Steuerbefehl für \"Eingang\" nicht gesendet!\r\n" + std::string(kBusy),
                                       platform::Answer::OK);
             j.modal.popupResponder = [&j](platform::Form&, platform::Menu&) {
                 j.windows["frmMenue"].get<platform::Menu>("mn2Closed").operatorClick();
             };
             j.Form1().control("Picture2", 0).operatorMouse(0, platform::mousebutton::Right, 0, 30, 40);
             ASSERT_EQ(j.modal.popups.size(), 1u);
         },
         nullptr},
        {"LogOutSaveQuestion", kAll, -1,
         [](JobControls& j) {
             j.doubles.messages.expect(kChangedQuestion, platform::Answer::Yes);
             j.menu("mnLauf");
             EXPECT_EQ(j.Form1().windowState(), platform::WindowState::Maximised);
         },
         kBusy},
        {"CloseSaveQuestion", kAll, -1,
         [](JobControls& j) {
             j.doubles.messages.expect("Programm verlassen?", platform::Answer::Yes);
             j.doubles.messages.expect(kChangedQuestion, platform::Answer::Yes);
             j.menu("Beenden");
             EXPECT_TRUE(j.Form1().loaded());
         },
         kBusy},
        {"CloseSwitchingTimesQuestion", kAll, -1,
         [](JobControls& j) {
             j.zeiten.SchaltzeitenGeaendert = true;
             j.doubles.messages.expect("Programm verlassen?", platform::Answer::Yes);
             j.doubles.messages.expect(
                 "Die Schaltzeiten wurden verändert!\rSollen die Zeiten aktualisiert und gespeichert werden ?",
                 platform::Answer::Yes);
             j.menu("Beenden");
             EXPECT_TRUE(j.Form1().loaded());
         },
         kBusy},
        {"OpenPlant", kAll, -1,
         [](JobControls& j) {
             j.menu("mnopen");
             EXPECT_TRUE(j.doubles.files.calls().empty());
         },
         kBusy},
        {"RadioClockQuery", kPagesFree, 4, button("Command7"), kBusy},
        {"TestEntry", kPagesFree, 4, button("Command8"), kBusy},
    };
}

struct Case {
    std::string name;
    Phase phase;
    Ask ask;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Ask& a : asks())
        for (Phase p : {DownloadPinWait, Download2400, ReadOutPinWait, ReadOutImageWait})
            if (a.phases & p) out.push_back({std::string(a.name) + "During" + phaseName(p), p, a});
    return out;
}

struct DuringAJob : JobControls, ::testing::WithParamInterface<Case> {};

TEST_P(DuringAJob, IsTurnedDownAndTheJobEndsAsItWouldHave) {
    const Case& c = GetParam();
    const bool download = c.phase == DownloadPinWait || c.phase == Download2400;
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(reach(c.phase));
    if (c.ask.page >= 0) {
        ASSERT_TRUE(Form1().control("SSTab1").enabled());
        showPage(c.ask.page);
    }

    const Snapshot before = snapshot();
    const std::string panelBefore = panel(1);
    ASSERT_NO_FATAL_FAILURE(c.ask.act(*this));
    EXPECT_EQ(snapshot(), before);
    if (c.ask.panel1) {
        EXPECT_EQ(panel(1), c.ask.panel1);
    }
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();

    ASSERT_TRUE(advanceUntil(
        [&] {
            return verbindung.Terminalmodus == 0 && link::testing::dialogueTimersOn(Form1()).empty() &&
                   verbindung.Modulbereit && !on("Timer2");
        },
        120'000, 10));
    loop.advance(20'000);
    // The job is over, and with it the busy text: panel 1 shows what it showed before.
    if (c.ask.panel1 == kBusy) {
        EXPECT_EQ(panel(1), c.ask.panelOwn ? c.ask.panelOwn : panelBefore);
    }

    if (download) {
        for (int t : {2, 3}) {
            const auto s = static_cast<std::size_t>(t - 1);
            const bool edited = c.ask.editsBuero && t == 3;
            EXPECT_EQ(module.terminal(t).image, TerminalFixture::bytesOf(anlage.Terminalabbild[s])) << kNames[s];
            EXPECT_EQ(anlage.Speicherabbild[s].sameAs(anlage.Terminalabbild[s]), !edited) << kNames[s];
            EXPECT_EQ(sh.KorvantGeaendert[s], edited) << kNames[s];
            EXPECT_EQ(file(kNames[s] + ".S2D"), plant::s2dBytes(anlage.Terminalabbild[s])) << kNames[s];
            EXPECT_EQ(sentCount(TerminalFixture::toTerminal(t, "D")), 1u) << kNames[s];
        }
        EXPECT_EQ(sentCount(pinTo(2, kPin)), 1u);
        EXPECT_EQ(sentCount(pinTo(3, kWrongPin)), 1u);
        EXPECT_EQ(sentCount(pinTo(3, kPin)), 1u);
        EXPECT_EQ(sentSinceJobStart().find(pinTo(1, kPin)), std::string::npos);
        EXPECT_EQ(link::testing::pinPromptRuns(modal), 3);
    } else {
        for (int t = 1; t <= 3; ++t) {
            const auto s = static_cast<std::size_t>(t - 1);
            EXPECT_EQ(TerminalFixture::bytesOf(anlage.Speicherabbild[s]), module.terminal(t).image) << kNames[s];
            EXPECT_EQ(file(kNames[s] + ".S2D"), TerminalFixture::s2dText(module.terminal(t).image)) << kNames[s];
            EXPECT_EQ(sentCount(eTo(t)), 1u) << kNames[s];
            EXPECT_EQ(sentCount(pinTo(t, kPin)), 1u) << kNames[s];
        }
        EXPECT_EQ(sentCount(pinTo(1, kWrongPin)), 1u);
        EXPECT_EQ(link::testing::pinPromptRuns(modal), 2);
    }
    const std::string bytes = sentSinceJobStart();
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(bytes.find(TerminalFixture::toTerminal(t, "V")), std::string::npos) << kNames[t - 1];
        if (!download) {
            EXPECT_EQ(bytes.find(TerminalFixture::toTerminal(t, "D")), std::string::npos) << kNames[t - 1];
        }
    }
    EXPECT_EQ(TerminalFixture::count(bytes, link::moduleFrame(link::kStopForTerminal)), 1u);
    for (const char* c : {"List2", "Command10", "Command14", "Command16"}) EXPECT_TRUE(Form1().control(c).enabled()) << c;
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_TRUE(pollingAnsweredSince(module, loop.now() - 20'000));
}

// The "Version" row while the block list goes out: the transfer keeps the line, and the
// settings list stays free; no stop frame and no version request go out.
TEST_F(JobControls, VersionRowDuringABlockListTransferIsTurnedDown) {
    ASSERT_NO_FATAL_FAILURE(start());
    showPage(3);
    module.faults().silent = true; // the transfer waits for the module's answer
    jobStart = line.capture().size();
    click("Command3");
    ASSERT_TRUE(advanceUntil([&] { return verbindung.leitungsinhaber() != nullptr && sentSinceJobStart() != ""; }, 5'000));
    showPage(1);
    const Snapshot before = snapshot();
    settingsRow(17);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(panel(1), "Sperrliste wird übertragen, bitte warten!");
    loop.advance(30'000);
    EXPECT_EQ(sentCount(link::moduleFrame(link::kStopForTerminal)), 0u);
    for (int t = 1; t <= 3; ++t) EXPECT_EQ(sentCount(TerminalFixture::toTerminal(t, "V")), 0u) << kNames[t - 1];
    EXPECT_TRUE(Form1().control("List2").enabled());
}

// The program ends (SIGTERM) while the download's PIN prompt is open: the shut-down's log line
// is the last one, and nothing of the download is logged, sent or started after it.
TEST_F(JobControls, EndingWhileTheDownloadsPromptIsOpenLeavesTheEndTheLastWord) {
    ASSERT_NO_FATAL_FAILURE(start());
    anlage.Speicherabbild[1].set(0, 7);
    sh.Testaktuel();
    bool prompted = false;
    modal.respond("Geheimzahl", [&](platform::Form&) {
        prompted = true;
        sh.endeAufSignal();
    });
    jobStart = line.capture().size();
    click("Command16");
    loop.advance(30'000);

    ASSERT_TRUE(prompted);
    const auto log = data.readLines("LogDatei.dat").value_or(std::vector<std::string>{});
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().ends_with(" Programm Beendet")) << log.back();
    for (const std::string& l : log) EXPECT_EQ(l.find("Korvant Start vom Download"), std::string::npos) << l;
    EXPECT_EQ(sentSinceJobStart().find("P0"), std::string::npos);
    EXPECT_EQ(link::testing::pinPromptRuns(modal), 1);
    EXPECT_EQ(link::testing::dialogueTimersOn(Form1()), "");
}

INSTANTIATE_TEST_SUITE_P(, DuringAJob, ::testing::ValuesIn(cases()), [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the program's end

// The lines "LogDatei.dat" got after the text it held, without their time stamps
// ("DD-MM-YYYY hh:mm:ss"), each ended by "\n".
std::string linesAfter(const std::string& before, const std::string& now) {
    const std::string since = now.substr(before.size());
    std::string lines;
    for (std::size_t at = 0, end; (end = since.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines += since.substr(std::min(at + 19, end), end - std::min(at + 19, end)) + "\n";
    return lines;
}

// The menu items of "&KORVANT" clicked on the settings page while the shut-down's stop frames
// go out (SIGTERM): nothing goes out but the stop frames, and nothing but the end is logged.
struct MenuAtTheEnd : JobControls, ::testing::WithParamInterface<const char*> {};

TEST_P(MenuAtTheEnd, SendsAndLogsNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    anlage.Speicherabbild[1].set(0, 7); // Lager changed: a download would have a terminal
    sh.Testaktuel();
    loop.advance(2'000);
    const std::string logBefore = file("LogDatei.dat");
    jobStart = line.capture().size();
    loop.callLater(kStopPauseMs / 2, [&] { menu(GetParam()); }); // between the first stop frames
    sh.endeAufSignal();
    loop.advance(30'000);

    const std::string stop = link::moduleFrame("7Pi8") + '\x05';
    EXPECT_EQ(sentSinceJobStart(), stop + stop + stop + stop);
    EXPECT_EQ(link::testing::pinPromptRuns(modal), 0);
    EXPECT_EQ(linesAfter(logBefore, file("LogDatei.dat")), " Programm Beendet\n");
}

INSTANTIATE_TEST_SUITE_P(, MenuAtTheEnd, ::testing::Values("mnDownload", "mnAuslesen"),
                         [](const auto& info) { return std::string(info.param); });

// The program ends (SIGTERM, or the operator closes the window) while Lager's image download
// is in its 2400-baud part. The log says how the download ended, as it says it when polling is
// resumed by hand then: a terminal that has confirmed its image holds it, which is saved; any
// other has failed for what it waited for. A save that cannot write the file (a directory in
// its place) is logged too. No box opens, the job goes no step further and polling does not
// come back: on the line only the module's way back to 19200 baud, its resume and the four
// stop frames, and the end is the last line of the log.
enum class At2400 { AwaitingAto, ImageDue, AwaitingReturn, Confirmed };

struct EndCase {
    const char* name;
    At2400 at;
    const char* logged; // the lines from the signal on; "<file>" stands for Lager's image file
    bool blocked = false; // a directory takes the place of Lager's image file before the end
    bool closed = false;  // the operator closes the window, instead of the signal
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

struct EndDuringADownload : JobControls, ::testing::WithParamInterface<EndCase> {
    // The program's bytes on the line since the mark that went at this speed.
    std::string sentAt(std::size_t mark, int baud) const { return link::testing::portBytesSince(line, mark, baud); }
};

TEST_P(EndDuringADownload, TheLogSaysHowTheDownloadEnded) {
    const EndCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start());
    anlage.Speicherabbild[1].set(0, 7);
    sh.Testaktuel();
    link::testing::scriptPinPrompt(modal, loop, {{kPin}});
    if (c.at == At2400::AwaitingAto) module.faults().atoLostAfter = module.atoAnswered();
    click("Command16");
    const auto reached = [&] {
        switch (c.at) {
        case At2400::AwaitingAto: return ctx.port.settings() == link::kSlowSettings;
        case At2400::ImageDue: return on("Timer6");
        case At2400::AwaitingReturn: return verbindung.empfang.AbbildUebertragung;
        case At2400::Confirmed: return on("Timer7");
        }
        return false;
    };
    ASSERT_TRUE(advanceUntil(reached, 90'000));
    loop.advance(c.at == At2400::AwaitingReturn ? 1'000 : 50);
    ASSERT_EQ(ctx.port.settings(), link::kSlowSettings);
    const std::filesystem::path imagePath = folder.path / "Lager.S2D";
    if (c.blocked) {
        ASSERT_TRUE(std::filesystem::remove(imagePath));
        ASSERT_TRUE(std::filesystem::create_directory(imagePath));
    }
    const std::string logBefore = file("LogDatei.dat");
    ASSERT_NE(logBefore.find(" Lager Download\r\n"), std::string::npos);
    const std::string bookingsBefore = file("daten.dat");
    const std::size_t boxes = doubles.messages.shown().size();
    const std::size_t from = line.capture().size();
    if (c.closed) {
        // (The card conversion of the download's start left other terminals changed.)
        doubles.messages.expect("Programm verlassen?", platform::Answer::Yes)
            .expect(kChangedQuestion, platform::Answer::No);
        EXPECT_NO_THROW(Form1().unload()) << doubles.messages.report();
    } else {
        EXPECT_NO_THROW(sh.endeAufSignal()) << doubles.messages.report();
    }
    // The end waits for nobody.
    EXPECT_TRUE(sh.beendet());
    EXPECT_FALSE(Form1().loaded());
    loop.advance(30'000);

    std::string expected = c.logged;
    const std::string image = Programmpfad(data) + "Lager.S2D";
    for (auto at = expected.find("<file>"); at != std::string::npos; at = expected.find("<file>"))
        expected.replace(at, 6, image);
    EXPECT_EQ(platform::cp1252ToUtf8(linesAfter(logBefore, file("LogDatei.dat"))), expected);
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
    EXPECT_EQ(doubles.messages.shown().size(), boxes + (c.closed ? 2 : 0)) << doubles.messages.report();
    const std::string stop = link::moduleFrame("7Pi8") + '\x05';
    const std::string resume = link::moduleFrame("8Ho9") + '\x05';
    EXPECT_EQ(link::testing::portBytesSince(line, from),
              std::string(link::kToFast) + resume + stop + stop + stop + stop);
    EXPECT_EQ(sentAt(from, 2400), link::kToFast);
    EXPECT_EQ(file("daten.dat"), bookingsBefore);
    EXPECT_EQ(link::testing::dialogueTimersOn(Form1()), "");
    const bool confirmed = c.at == At2400::Confirmed;
    if (c.blocked) EXPECT_TRUE(std::filesystem::is_directory(imagePath));
    else EXPECT_EQ(file("Lager.S2D") == plant::s2dBytes(anlage.Speicherabbild[1]), confirmed);
}

const char* const kSaved = " KORVANT Speichern <file>\nLager Gespeichert unter<file>\n Programm Beendet\n";
const char* const kNotSaved =
    " KORVANT Speichern <file>\n Datei <file> konnte nicht geschrieben werden: Is a directory\n Programm Beendet\n";

INSTANTIATE_TEST_SUITE_P(
    , EndDuringADownload,
    ::testing::Values(
        EndCase{"AwaitingAto", At2400::AwaitingAto, " Lager Download: keine Antwort vom Modul auf 2400 Baud\n Programm Beendet\n"},
        EndCase{"ImageDue", At2400::ImageDue, " Lager Download: keine Bestätigung vom KORVANT\n Programm Beendet\n"},
        EndCase{"AwaitingReturn", At2400::AwaitingReturn, " Lager Download: keine Bestätigung vom KORVANT\n Programm Beendet\n"},
        EndCase{"Confirmed", At2400::Confirmed, kSaved},
        EndCase{"ConfirmedWindowClosed", At2400::Confirmed, kSaved, false, true},
        EndCase{"ConfirmedFileNotWritable", At2400::Confirmed, kNotSaved, true},
        EndCase{"ConfirmedFileNotWritableWindowClosed", At2400::Confirmed, kNotSaved, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvant::shell::testing
