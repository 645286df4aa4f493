// The whole program against the module simulator, on virtual time: the system ends the
// program while the box of the first file a save could not write is open. The save goes no
// further: " Programm Beendet" stays the log's last line, no file of the data folder (the
// other terminals' files, "Anlage.ini", a copy of the plant) is written after it, and no timer
// of the program is switched on again.
#include "plant/s2d_file.h"
#include "program/testing/program_fixture.h"
#include "program/testing/whole_program.h"
#include "sim/installation.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace korvant::plant::testing {
namespace {

using namespace program::testing;

constexpr const char* kPin = "123456";
constexpr const char* kPlant = "33300000";
const char* const kTerminals[] = {"Eingang", "Lager", "Buero"};

// Every file of the data folder as it stands: its bytes, and its inode and modification
// time, which a rewrite (a new file renamed into place) or an append changes.
struct FolderState {
    struct File {
        std::string bytes;
        ino_t inode = 0;
        long long modified = 0;
        bool operator==(const File&) const = default;
    };
    std::map<std::string, File> files;

    static FolderState of(const std::filesystem::path& folder, const platform::DataFolder& data) {
        FolderState s;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
            if (!e.is_regular_file()) continue;
            struct stat st {};
            ::stat(e.path().c_str(), &st);
            const std::string name = e.path().lexically_relative(folder).string();
            s.files[name] = {data.readBytes(name).value_or("<unreadable>"), st.st_ino,
                             static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
        }
        return s;
    }
    // The files that are new, gone or changed in later.
    std::vector<std::string> changedIn(const FolderState& later) const {
        std::vector<std::string> out;
        for (const auto& [name, file] : later.files) {
            const auto it = files.find(name);
            if (it == files.end()) out.push_back(name + " (new)");
            else if (!(it->second == file)) out.push_back(name);
        }
        for (const auto& [name, file] : files)
            if (!later.files.contains(name)) out.push_back(name + " (gone)");
        return out;
    }
};

enum class Save { Menu, MenuWithCopy, SettingsOk };
enum class Unwritable { Image, NameFile, Port };

struct SaveEndCase {
    const char* name;
    Save save;
    Unwritable first; // what the save cannot write first, and so whose box is open at the end
};

void PrintTo(const SaveEndCase& c, std::ostream* os) { *os << c.name; }

struct SaveEnd : ::testing::Test, ProgramFixture, WholeProgram, ::testing::WithParamInterface<SaveEndCase> {
    sim::Installation module{loop, simulatedModule(kPlant, kPin)};

    SaveEnd() : WholeProgram(ctx) {
        std::vector<std::pair<std::string, Image>> files;
        for (int t = 0; t < 3; ++t) files.emplace_back(std::string(kTerminals[t]) + ".S2D", blankTerminalImage(t, 0x11, 0x01, 8, 0, kPin));
        writePlant(data, kPlant, files);
        for (int t = 0; t < 3; ++t) module.terminal(t + 1).image = bytesOf(files[static_cast<std::size_t>(t)].second);
        module.attach(line.farEnd());
    }
    static sim::Image bytesOf(const Image& image) {
        sim::Image out{};
        for (int i = 0; i < kImageBytes; ++i) out[static_cast<std::size_t>(i)] = image.byte(i);
        return out;
    }
    void folderInPlaceOf(const std::string& name) {
        std::filesystem::remove(folder.path / name);
        std::filesystem::create_directory(folder.path / name);
    }
    std::string logText() const { return data.readBytes("LogDatei.dat").value_or(""); }
};

TEST_P(SaveEnd, NothingIsWrittenOrLoggedAfterTheEndsLine) {
    const SaveEndCase& c = GetParam();
    Form1().load();
    ASSERT_TRUE(advanceUntil([&] { return verbindung.Modulbereit; }, 20'000));
    // Every terminal's image changed, so that a save after the end would show in its file too.
    for (std::size_t s = 0; s < 3; ++s) anlage.Terminalabbild[s].set(30, 'X');
    const std::string anlageIni = data.readBytes("Anlage.ini").value_or("<missing>");
    const std::string maxDay = anlage.optionen.MaxDay;

    std::string boxText;
    switch (c.first) {
    case Unwritable::Image:
        folderInPlaceOf("Eingang.S2D");
        boxText = "Datei " + shell::Programmpfad(data) + "Eingang.S2D konnte nicht geschrieben werden";
        break;
    case Unwritable::NameFile:
        folderInPlaceOf("Eingang.B2D");
        boxText = "Datei " + shell::Programmpfad(data) + "Eingang.B2D konnte nicht geschrieben werden";
        break;
    case Unwritable::Port:
        doubles.settings.failWrites = true;
        boxText = "Die Schnittstelle COM " + std::to_string(ctx.port.commPort()) + " konnte nicht gespeichert werden!";
        break;
    }
    FolderState atTheEnd;
    doubles.messages.expectContaining(boxText, platform::Answer::OK).whileShown([&] {
        sh.endeAufSignal();
        atTheEnd = FolderState::of(folder.path, data);
    });

    switch (c.save) {
    case Save::Menu:
        anlage.mnSave_Click();
        break;
    case Save::MenuWithCopy:
        anlage.Anlagename = "Anlage.ini"; // as after an earlier save: the copy's name is asked for
        doubles.files.expectSave((folder.path / "Kopie.anl").string());
        anlage.mnSave_Click();
        break;
    case Save::SettingsOk:
        modal.respond("Dialog", [](platform::Form& d) {
            d.get<platform::TextBox>("Text1").setText("30"); // "MaxDay", which the plant file leaves out
            d.control("OKButton").operatorClick();
        });
        sh.Bearbeiten_Click();
        break;
    }
    ASSERT_TRUE(sh.beendet());
    loop.advance(15'000);

    const std::string log = logText();
    const std::string endLine = " Programm Beendet\r\n";
    ASSERT_GE(log.size(), endLine.size());
    EXPECT_EQ(log.substr(log.size() - endLine.size()), endLine) << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    if (c.first != Unwritable::Port) {
        EXPECT_LT(log.find(boxText), log.rfind(endLine)) << "the failure is logged before the box";
    } else {
        // The settings' OK stored nothing after the box either.
        EXPECT_EQ(anlage.EinstellungenErgebnis, 0);
        EXPECT_EQ(anlage.optionen.MaxDay, maxDay);
    }
    EXPECT_EQ(atTheEnd.changedIn(FolderState::of(folder.path, data)), std::vector<std::string>{});
    EXPECT_EQ(data.readBytes("Anlage.ini"), std::optional<std::string>(anlageIni));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "Kopie.anl"));
    for (const auto& control : Form1().controls()) {
        if (control->kind() == resources::Kind::Timer) {
            EXPECT_FALSE(control->enabled()) << control->name();
        }
    }
    EXPECT_TRUE(doubles.messages.allExpectationsMet()) << doubles.messages.report();
}

const SaveEndCase kCases[] = {
    {"MenuSaveAtTheFirstImage", Save::Menu, Unwritable::Image},
    {"MenuSaveAtTheFirstNameFile", Save::Menu, Unwritable::NameFile},
    {"MenuSaveWithACopyAtTheFirstImage", Save::MenuWithCopy, Unwritable::Image},
    {"SettingsOkAtTheFirstImage", Save::SettingsOk, Unwritable::Image},
    {"SettingsOkAtThePort", Save::SettingsOk, Unwritable::Port},
};
INSTANTIATE_TEST_SUITE_P(Boxes, SaveEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SaveEndCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace korvant::plant::testing
