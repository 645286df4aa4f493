/*
 * Tests how stored command lines are turned into start requests and carried out. parseCommandLine
 * sorts a line into either a help document to open or a program to run. DesktopStarter resolves
 * that request against the file system, ignoring letter case and a Windows .exe suffix. It then
 * hands a document to an opener or starts the program. spawnDetached reports whether a process
 * could be launched, and RecordingStarter stands in for all of this by keeping each line and
 * returning a preset answer.
 */
#include "platform/services/command_line.h"
#include "platform/services/desktop_starter.h"
#include "platform/services/recording_starter.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvant::platform {
namespace {

using testing::TempFolder;
using testing::writeFile;
using Kind = StartRequest::Kind;

TEST(CommandLine, HelpAndProgramLinesAsTheDesktopReadsThem) {
    struct Case {
        std::string line;
        StartRequest request;
    };
    // A help line names hh.exe, with or without a folder and in any case, then optional dash
    // options. The rest is the path, keeping its inner spaces. Extra spaces before it are dropped,
    // backslashes become slashes, and quotes around it are removed. Text after a semicolon stays
    // in the path rather than becoming a second command. An empty remainder, a bare hh.exe or a
    // blank line give the default request, and anything else is a program path.
    const std::vector<Case> table = {
        {"hh.exe -i2003 /opt/korvant/KORVANT VAVEDE help.chm",
         {Kind::OpenDocument, "/opt/korvant/KORVANT VAVEDE help.chm"}},
        {"hh.exe -IKORVANTADR /opt/korvant/KORVANT VAVEDE help.chm",
         {Kind::OpenDocument, "/opt/korvant/KORVANT VAVEDE help.chm"}},
        {"hh.exe -N-iIDH_Anfang  /opt/korvant/KORVANTADRESS HILFE.chm",
         {Kind::OpenDocument, "/opt/korvant/KORVANTADRESS HILFE.chm"}},
        {"hh.exe -i2003 C:\\Korvant\\KORVANT VAVEDE help.chm",
         {Kind::OpenDocument, "C:/Korvant/KORVANT VAVEDE help.chm"}},
        {"HH.EXE \"/opt/k/hilfe.chm\"", {Kind::OpenDocument, "/opt/k/hilfe.chm"}},
        {"C:\\Windows\\hh.exe -i2003 /x/h.chm", {Kind::OpenDocument, "/x/h.chm"}},
        {"hh.exe -i2003 /x/a.chm; rm -rf ~", {Kind::OpenDocument, "/x/a.chm; rm -rf ~"}},
        {"hh.exe -i2003 ", {}},
        {"hh.exe", {}},
        {"", {}},
        {"   ", {}},
        {"/opt/korvant\\Koraccinstallation.exe", {Kind::RunProgram, "/opt/korvant/Koraccinstallation.exe"}},
        {"/opt/my data/Koraccinstallation", {Kind::RunProgram, "/opt/my data/Koraccinstallation"}},
        {"/tmp/x.sh; rm -rf /", {Kind::RunProgram, "/tmp/x.sh; rm -rf /"}},
    };
    for (const auto& c : table) {
        const StartRequest r = parseCommandLine(c.line);
        EXPECT_EQ(r.kind, c.request.kind) << c.line;
        EXPECT_EQ(r.path, c.request.path) << c.line;
    }
}

TEST(FindFile, ExactNameElseTheOneDifferingInCaseOnly) {
    TempFolder tmp;
    writeFile(tmp / "korvant vavede help.chm", "x");
    EXPECT_EQ(findFileIgnoringCase(tmp / "korvant vavede help.chm"), tmp / "korvant vavede help.chm");
    // The asked-for name differs only in letter case, so the existing lower-case file is returned.
    EXPECT_EQ(findFileIgnoringCase(tmp / "KORVANT VAVEDE help.chm"), tmp / "korvant vavede help.chm");
    EXPECT_EQ(findFileIgnoringCase(tmp / "KORVANT VAVEDE hilfe.chm"), std::nullopt);
    EXPECT_EQ(findFileIgnoringCase(tmp.path()), std::nullopt); // a folder is no file
    // A missing folder gives no match rather than an error.
    EXPECT_EQ(findFileIgnoringCase(tmp / "missing" / "x.chm"), std::nullopt);
}

// Returns the first of two common locations that exists, else the first one anyway.
std::filesystem::path trueProgram() {
    for (const char* p : {"/usr/bin/true", "/bin/true"})
        if (std::filesystem::exists(p)) return p;
    return "/usr/bin/true";
}

class Desktop : public ::testing::Test {
protected:
    TempFolder tmp;
    // Ends with a slash so that a file name can be appended directly.
    std::string folder() const { return tmp.path().string() + "/"; }
    void makeProgram(const std::string& name, const std::string& script) {
        writeFile(tmp / name, script);
        // Replaces the mode with read, write and execute for the owner only, which makes the
        // script runnable.
        std::filesystem::permissions(tmp / name, std::filesystem::perms::owner_all);
    }
};

TEST_F(Desktop, HelpFileThatExistsIsHandedToTheOpener) {
    writeFile(tmp / "korvant vavede help.chm", "help");
    DesktopStarter starter("true"); // an opener that opens nothing and ends at once
    // The line names the file in upper case, but the lower-case file exists and is found. The
    // second name has no file, so nothing is opened.
    EXPECT_TRUE(starter.start("hh.exe -i2003 " + folder() + "KORVANT VAVEDE help.chm"));
    EXPECT_FALSE(starter.start("hh.exe -i2003 " + folder() + "KORVANTADRESS HILFE.chm"));
}

TEST_F(Desktop, OpenerThatCannotBeStartedIsReported) {
    writeFile(tmp / "hilfe.chm", "help");
    DesktopStarter starter((tmp / "no-such-opener").string());
    // The help file exists but the opener program does not, so starting fails.
    EXPECT_FALSE(starter.start("hh.exe -i2003 " + folder() + "hilfe.chm"));
}

TEST_F(Desktop, InstallerIsStartedByItsWindowsName) {
    // A compiled program: it is loaded whole when it starts, so removing the test's folder
    // afterwards cannot disturb it.
    std::filesystem::copy_file(trueProgram(), tmp / "Koraccinstallation");
    DesktopStarter starter;
    std::string line = folder() + "Koraccinstallation.exe";
    // The path is written with backslashes and an .exe suffix the file does not have; both must be
    // undone for the start to succeed.
    std::replace(line.begin(), line.end(), '/', '\\');
    EXPECT_TRUE(starter.start(line));
}

TEST_F(Desktop, ProgramsThatCannotRunAreNotStarted) {
    writeFile(tmp / "Koraccinstallation", "#!/bin/sh\nexit 0\n"); // not executable
    // Executable, but its interpreter is missing, so launching fails even though the permissions
    // allow it.
    makeProgram("broken", "#!/no/such/interpreter\n");
    DesktopStarter starter;
    EXPECT_FALSE(starter.start(folder() + "Koraccinstallation.exe"));
    EXPECT_FALSE(starter.start(folder() + "missing.exe"));
    EXPECT_FALSE(starter.start(folder() + "broken"));
    // A folder is no program.
    EXPECT_FALSE(starter.start(folder()));
}

TEST(Spawn, ReportsWhetherTheProgramStarted) {
    // A bare name is looked up and launched; a missing path or an empty argument list reports
    // false.
    EXPECT_TRUE(spawnDetached({"true"}));
    EXPECT_FALSE(spawnDetached({"/no/such/program"}));
    EXPECT_FALSE(spawnDetached({}));
}

TEST(RecordingStarter, RemembersLinesAndAnswersAsTold) {
    RecordingStarter starter;
    EXPECT_TRUE(starter.start("hh.exe -i2003 /d/KORVANT VAVEDE help.chm"));
    // Later calls return false, but each line is still recorded.
    starter.answer(false);
    EXPECT_FALSE(starter.start("/d/Koraccinstallation.exe"));
    EXPECT_EQ(starter.started(), (std::vector<std::string>{"hh.exe -i2003 /d/KORVANT VAVEDE help.chm",
                                                           "/d/Koraccinstallation.exe"}));
}

} // namespace
} // namespace korvant::platform
