/*
 * Checks the file layer of a data folder against real files in a fresh temporary directory. It
 * covers names found whatever their case or separator, and files read whole, line by line or from
 * the tail, with a state that tells a missing file from an unreadable one. It checks lines written
 * as Windows-1252 with CR LF, and rewrites that either replace a file whole or leave it as it was.
 * Write failures are forced with failWritesAfter or ScopedWriteFailure, which count the bytes let
 * through, and TearDown lifts any such limit. The last tests pin the name pattern of a rewrite's
 * temporary file and which of those files a cleanup removes.
 */
#include "platform/text/data_folder.h"
#include "platform/testing/child_wait.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace korvant::platform;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "korvant-text-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer itself and returns null on failure; the test
        // stops then, as there is no folder to work in.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // The write limit is lifted before anything else, also when a test stopped midway with one
        // still set, so neither the removal here nor the next test meets forced failures.
        failWritesAfter(-1);
        std::error_code ec;
        // The error_code form keeps a failed removal from throwing out of TearDown.
        fs::remove_all(dir, ec);
    }

    void put(const fs::path& rel, const std::string& bytes) {
        // Parent folders are made first and the stream is binary, so the bytes land exactly as
        // given, CR LF and bytes above 127 included.
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel, std::ios::binary) << bytes;
    }
    std::string get(const fs::path& rel) {
        auto b = readFileBytes(dir / rel);
        // '<missing>' cannot be mistaken for an empty file, which gives ''.
        return b ? *b : "<missing>";
    }
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // Sorted so the listing compares equal whatever order the directory yields; the tests use
        // it to see that no temporary file stayed behind.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

} // namespace

TEST_F(DataFolderTest, FindsAFileWhateverTheCase) {
    put("Zeiten.dat", "x\r\n");
    DataFolder folder(dir);
    // The name is matched against what is on disk without regard to case, and the spelling on disk
    // is what resolve returns and what the reads open.
    EXPECT_EQ(folder.resolve("zeiten.dat"), dir / "Zeiten.dat");
    EXPECT_EQ(folder.resolve("ZEITEN.DAT"), dir / "Zeiten.dat");
    EXPECT_TRUE(folder.exists("zeiten.dat"));
    ASSERT_TRUE(folder.readBytes("zeiten.dat"));
    EXPECT_EQ(*folder.readBytes("zeiten.dat"), "x\r\n");
}

TEST_F(DataFolderTest, AMissingFileKeepsTheSpellingAskedFor) {
    DataFolder folder(dir);
    // With no file of any case, resolve keeps the spelling asked for, and each read reports
    // nothing rather than a wrong file.
    EXPECT_EQ(folder.resolve("Neu.dat"), dir / "Neu.dat");
    EXPECT_FALSE(folder.exists("Neu.dat"));
    EXPECT_FALSE(folder.readBytes("Neu.dat"));
    EXPECT_FALSE(folder.readLines("Neu.dat"));
}

TEST_F(DataFolderTest, ExactSpellingWinsOverOtherCase) {
    put("daten.dat", "a");
    put("DATEN.dat", "b");
    DataFolder folder(dir);
    EXPECT_EQ(folder.resolve("DATEN.dat"), dir / "DATEN.dat");
    EXPECT_EQ(folder.resolve("daten.dat"), dir / "daten.dat");
    // Neither existing name is spelt 'Daten.DAT'; of the two, 'DATEN.dat' is chosen as the smaller
    // in byte order, 'D' (0x44) coming before 'd' (0x64).
    EXPECT_EQ(folder.resolve("Daten.DAT"), dir / "DATEN.dat"); // the smallest of the others
}

TEST_F(DataFolderTest, SubFoldersAndBothSeparators) {
    put("Export/Liste.TXT", "1");
    DataFolder folder(dir);
    // Backslash and slash both split the path, and each part is matched without case, the folder
    // 'export' to 'Export' and the file to 'Liste.TXT'.
    EXPECT_EQ(folder.resolve("export\\liste.txt"), dir / "Export" / "Liste.TXT");
    EXPECT_EQ(folder.resolve("EXPORT/liste.txt"), dir / "Export" / "Liste.TXT");
    // A leading separator still leaves the path inside the folder, not at the root of the file
    // system.
    EXPECT_EQ(folder.resolve("\\KorAccess.log"), dir / "KorAccess.log");
    // Parts that exist take their spelling on disk; from the first missing part on, the spelling
    // asked for stays.
    EXPECT_EQ(folder.resolve("export\\Neu\\a.dat"), dir / "Export" / "Neu" / "a.dat");
}

TEST_F(DataFolderTest, UmlautNamesMatchWithoutCase) {
    put("Türen.dat", "1");
    DataFolder folder(dir);
    // Case is matched beyond ASCII: 'Ü' and 'ü' count as the same letter.
    EXPECT_EQ(folder.resolve("TÜREN.DAT"), dir / "Türen.dat");
}

TEST_F(DataFolderTest, ReadLinesOnMixedLineEnds) {
    // The file holds Windows-1252 bytes with mixed line ends; each line comes back as UTF-8
    // without its end, \xFC as 'ü', and the last line counts though it has no end.
    put("mix.dat", "eins\r\nzwei\ndrei\r\n\r\nT\xFCr");
    DataFolder folder(dir);
    auto lines = folder.readLines("MIX.dat");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"eins", "zwei", "drei", "", "Tür"}));
}

TEST_F(DataFolderTest, DecodeLinesTable) {
    struct Case { std::string in; std::vector<std::string> out; };
    // A line end closes a line and never opens one, so 'a\n\n' gives two lines, not three; a lone
    // CR is a line end of its own, which is why 'a\r\r\nb\n' gives 'a', an empty line and 'b'.
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"a\rb", {"a", "b"}},
        {"a\r\r\nb\n", {"a", "", "b"}},
        {"\x80 5", {"€ 5"}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeLines(c.in), c.out) << '"' << c.in << '"';
}

// Read piece by piece, a file gives the lines splitLines cuts from it, also when a line end
// (CR LF, a lone CR or LF) falls on the border of two pieces.
TEST_F(DataFolderTest, ForEachLineCutsAsSplitLinesAcrossPieces) {
    // 65535 bytes put the byte that follows at offset 65535, the last of a 65536-byte piece as the
    // cases below take it, so each line end after it starts there or in the next piece.
    const std::string big(65535, 'x');
    const std::string cases[] = {
        "", "\r\n", "a", "a\r\n", "a\n\n", "a\rb", "a\r\r\nb\n", "\x80 5",
        big + "\r\nb",          // CR last of the first piece, LF first of the next
        big + "\rb",             // a lone CR on the border
        big + "x\r\n",          // the line end wholly in the second piece
        big + "\n\nz",
        big + big + big + "\r\n" + big, // lines longer than a piece
    };
    for (const auto& text : cases) {
        put("lines.dat", text);
        std::vector<std::string> got;
        // Asked for in another case to go through the same lookup as the other reads; returning
        // true keeps the lines coming.
        ASSERT_TRUE(DataFolder(dir).forEachLine("LINES.dat", [&](std::string_view l) {
            got.emplace_back(l);
            return true;
        }));
        // splitLines on the whole text is the measure: reading in pieces must cut exactly the same
        // lines; its result is copied into strings to compare with got.
        const auto want = splitLines(text);
        EXPECT_EQ(got, std::vector<std::string>(want.begin(), want.end())) << text.size() << " bytes";
    }
}

TEST_F(DataFolderTest, ForEachLineStopsWhenAskedAndTellsAMissingFile) {
    put("lines.dat", "1\r\n2\r\n3\r\n");
    std::vector<std::string> got;
    EXPECT_TRUE(DataFolder(dir).forEachLine("lines.dat", [&](std::string_view l) {
        got.emplace_back(l);
        // After the second line got holds two, so the callback returns false and no third line is
        // read; forEachLine still returns true, as the file was there.
        return got.size() < 2;
    }));
    EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
    // Only a file that cannot be found gives false.
    EXPECT_FALSE(DataFolder(dir).forEachLine("fehlt.dat", [](std::string_view) { return true; }));
}

TEST_F(DataFolderTest, AppendWritesEncodedCrLfLines) {
    DataFolder folder(dir);
    ASSERT_TRUE(folder.appendLines("LogDatei.dat", {"04-03-2007 05:06:07 Programm Start"}).ok);
    ASSERT_TRUE(folder.appendLines("logdatei.dat", {"Tür öffnen", "", "5 €"}).ok);
    // The second call spells the name in lower case yet lands in the same file, as the single
    // entry shows: an existing file's spelling is used for writing too.
    EXPECT_EQ(entries(), std::vector<std::string>{"LogDatei.dat"});
    // Each line ends in CR LF, an empty line included, and is written in Windows-1252: 'ü' as
    // \xFC, 'ö' as \xF6, '€' as \x80.
    EXPECT_EQ(get("LogDatei.dat"),
              "04-03-2007 05:06:07 Programm Start\r\nT\xFCr \xF6" "ffnen\r\n\r\n5 \x80\r\n");
}

TEST_F(DataFolderTest, AppendOfNothingCreatesTheFile) {
    DataFolder folder(dir);
    // Appending no lines still leaves an empty file behind.
    ASSERT_TRUE(folder.appendLines("daten.dat", {}).ok);
    EXPECT_EQ(get("daten.dat"), "");
}

TEST_F(DataFolderTest, FailedAppendLeavesNoHalfLine) {
    put("daten.dat", "alt\r\n");
    DataFolder folder(dir);
    // Three bytes may pass, then writes fail; 'neue Zeile' with its CR LF is 12 bytes, so a write
    // that kept what got through would leave 'alt\r\nneu'. The file must stay as it was.
    failWritesAfter(3);
    const FileResult r = folder.appendLines("daten.dat", {"neue Zeile"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("daten.dat"), std::string::npos) << r.error;
    EXPECT_EQ(get("daten.dat"), "alt\r\n");
}

TEST_F(DataFolderTest, RewriteReplacesTheFile) {
    put("Zeiten.dat", "alt\r\n");
    DataFolder folder(dir);
    // The existing spelling 'Zeiten.dat' is kept, and the single entry afterwards shows the
    // rewrite leaves no temporary file.
    ASSERT_TRUE(folder.rewriteLines("zeiten.dat", {"neu", "Geöffnet"}).ok);
    EXPECT_EQ(get("Zeiten.dat"), "neu\r\nGe\xF6" "ffnet\r\n");
    EXPECT_EQ(entries(), std::vector<std::string>{"Zeiten.dat"});
}

TEST_F(DataFolderTest, RewriteCreatesAMissingFile) {
    DataFolder folder(dir);
    // The length is given because the literal alone would stop at the NUL; the rewrite writes all
    // three bytes as they are.
    ASSERT_TRUE(folder.rewriteBytes("sperrl.dat", std::string("a\0b", 3)).ok);
    EXPECT_EQ(get("sperrl.dat"), std::string("a\0b", 3));
    EXPECT_EQ(entries(), std::vector<std::string>{"sperrl.dat"});
}

TEST_F(DataFolderTest, RewriteThatFailsMidwayLeavesTheOldFileWhole) {
    std::string old;
    // 2048 short lines, so a half-written new file could not pass for the old one.
    for (int i = 0; i < 2048; ++i) old += std::to_string(i % 256) + "\r\n";
    put("Zeiten.dat", old);
    DataFolder folder(dir);
    const std::vector<std::string> lines(500, "1-------  12:00  Mo  Geöffnet   1 0 0");
    // The exact byte count a full rewrite writes, the measure for the limits below.
    const std::size_t fullSize = encodeLines(lines).size();
    // No room at all, one byte, a hundred, half and one byte short: every limit short of the whole
    // file must fail.
    for (long long n : {0LL, 1LL, 100LL, static_cast<long long>(fullSize / 2),
                        static_cast<long long>(fullSize - 1)}) {
        failWritesAfter(n);
        const FileResult r = folder.rewriteLines("zeiten.dat", lines);
        // Lifted right after the call so the limit covers only this rewrite.
        failWritesAfter(-1);
        EXPECT_FALSE(r.ok) << n;
        EXPECT_NE(r.error.find("Zeiten.dat"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("konnte nicht geschrieben werden"), std::string::npos) << r.error;
        // A forced failure reports with the system's text for a full disk.
        EXPECT_NE(r.error.find(std::strerror(ENOSPC)), std::string::npos) << r.error;
        // The old contents stay whole and no temporary file is left, whatever byte the failure
        // came at.
        EXPECT_EQ(get("Zeiten.dat"), old) << n;
        EXPECT_EQ(entries(), std::vector<std::string>{"Zeiten.dat"}) << "temp file left behind, n=" << n;
    }
    // With exactly enough room it succeeds.
    failWritesAfter(static_cast<long long>(fullSize));
    // With the limit at exactly fullSize every byte fits, which shows the limit lets n bytes
    // through and fails the one after.
    EXPECT_TRUE(folder.rewriteLines("zeiten.dat", lines).ok);
    EXPECT_EQ(get("Zeiten.dat"), encodeLines(lines));
}

TEST_F(DataFolderTest, ScopedWriteFailureEndsWithItsScope) {
    DataFolder folder(dir);
    {
        // Writes fail from the first byte while this object lives; its end lifts the limit with no
        // failWritesAfter(-1) needed.
        ScopedWriteFailure full(0);
        EXPECT_FALSE(folder.rewriteBytes("a.dat", "x").ok);
        EXPECT_FALSE(folder.appendLines("b.dat", {"x"}).ok);
    }
    EXPECT_TRUE(folder.rewriteBytes("a.dat", "x").ok);
    // The failed append had already made the file before its first byte failed.
    EXPECT_EQ(get("b.dat"), ""); // created by the failed append, but nothing in it
}

TEST_F(DataFolderTest, RewriteKeepsPermissionBits) {
    put("berecht.dat", "alt");
    // 0640 is set so a rewrite that made a file with default bits would show.
    ASSERT_EQ(::chmod((dir / "berecht.dat").c_str(), 0640), 0);
    DataFolder folder(dir);
    ASSERT_TRUE(folder.rewriteBytes("BERECHT.DAT", "neu").ok);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "berecht.dat").c_str(), &st), 0);
    // 07777 keeps the permission bits and the set-id and sticky bits, dropping the file type.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(get("berecht.dat"), "neu");
}

TEST_F(DataFolderTest, RewriteInAMissingFolderFailsWithAMessage) {
    // The free function, given a full path whose folder 'fehlt' does not exist; the message must
    // still name the file.
    const FileResult r = rewriteFileBytes(dir / "fehlt" / "a.dat", "x");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("a.dat"), std::string::npos) << r.error;
}

TEST_F(DataFolderTest, RewriteThroughALinkReplacesItsTarget) {
    put("echt.dat", "alt");
    fs::create_symlink(dir / "echt.dat", dir / "link.dat");
    // The rewrite goes to the file the link points at; the link itself is left as a link.
    ASSERT_TRUE(rewriteFileBytes(dir / "link.dat", "neu").ok);
    EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
    EXPECT_EQ(get("echt.dat"), "neu");
}

TEST_F(DataFolderTest, RemoveDeletesAndToleratesAMissingFile) {
    put("Alte.dat", "x");
    DataFolder folder(dir);
    // Found whatever the case; removing it again, now missing, still counts as success.
    EXPECT_TRUE(folder.remove("altE.DAT").ok);
    EXPECT_FALSE(fs::exists(dir / "Alte.dat"));
    EXPECT_TRUE(folder.remove("altE.DAT").ok);
}

TEST_F(DataFolderTest, ReadingAFolderIsNotAFile) {
    fs::create_directory(dir / "sub");
    DataFolder folder(dir);
    // A folder of that name is not a file: readBytes gives nothing instead of reading it.
    EXPECT_FALSE(folder.readBytes("SUB"));
}

TEST_F(DataFolderTest, AppendingToANamedPipeFailsAtOnceInsteadOfWaitingForAReader) {
    // A named pipe where the log file should be.
    ASSERT_EQ(::mkfifo((dir / "LogDatei.dat").c_str(), 0600), 0);
    DataFolder folder(dir);
    const FileResult r = folder.appendLines("LogDatei.dat", {"x"});
    EXPECT_FALSE(r.ok);
    // No reader: the system's "No such device or address"; with one: not a regular file.
    EXPECT_EQ(r.error, "Datei " + (dir / "LogDatei.dat").string() + " konnte nicht geschrieben werden: " + std::strerror(ENXIO));
    // The reader is opened without waiting, else the test itself would block; with it open, the
    // append is refused as not a regular file instead of writing into the pipe.
    const int reader = ::open((dir / "LogDatei.dat").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(folder.appendLines("LogDatei.dat", {"x"}).error,
              "Datei " + (dir / "LogDatei.dat").string() + " konnte nicht geschrieben werden: not a regular file");
    ::close(reader);
}

TEST_F(DataFolderTest, AReadTellsAMissingFileFromOneThatCannotBeRead) {
    // One entry of each kind: a readable file, a folder, a file without any permission, a pipe and
    // a link to an endless device.
    put("Zeiten.dat", "a\r\nb\r\n");
    fs::create_directory(dir / "sperrl.dat");
    put("locked.dat", "x\r\n");
    ::chmod((dir / "locked.dat").c_str(), 0);
    // Opened as a file, a pipe nobody writes to would wait for ever; a device never ends.
    ASSERT_EQ(::mkfifo((dir / "Anlage.ini").c_str(), 0600), 0);
    // /dev/zero never ends; it must be refused before any read, as not a regular file.
    fs::create_symlink("/dev/zero", dir / "berecht.dat");
    DataFolder folder(dir);
    struct Case {
        const char* name;
        ReadResult::State state;
        const char* reason;
        std::string whole;
    };
    const bool root = ::geteuid() == 0; // root reads a file without read permission
    // Missing covers a name that is nowhere, a folder that is nowhere and a path that goes on
    // through a file; Unreadable carries the system's reason or 'not a regular file'.
    const Case cases[] = {
        {"zeiten.dat", ReadResult::State::Read, "", "a\r\nb\r\n"},
        {"daten.dat", ReadResult::State::Missing, "", ""},
        {"nowhere/daten.dat", ReadResult::State::Missing, "", ""},
        {"Zeiten.dat/x", ReadResult::State::Missing, "", ""},
        {"sperrl.dat", ReadResult::State::Unreadable, "Is a directory", ""},
        {"anlage.ini", ReadResult::State::Unreadable, "not a regular file", ""},
        {"berecht.dat", ReadResult::State::Unreadable, "not a regular file", ""},
        {"locked.dat", root ? ReadResult::State::Read : ReadResult::State::Unreadable,
         root ? "" : "Permission denied", root ? "x\r\n" : ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        const ReadResult each = folder.readEachLine(c.name, [&lines](std::string_view l) {
            lines.emplace_back(l);
            return true;
        });
        // Preset so the test sees readWhole clear the text when it reads nothing.
        std::string whole = "left over";
        const ReadResult all = folder.readWhole(c.name, whole);
        // readEachLine and readWhole must give the same state and reason for every name.
        for (const ReadResult& r : {each, all}) {
            EXPECT_EQ(r.state, c.state);
            EXPECT_EQ(r.reason, c.reason);
        }
        EXPECT_EQ(whole, c.whole);
        // forEachLine gives true just when the file was read.
        EXPECT_EQ(folder.forEachLine(c.name, [](std::string_view) { return true; }), c.state == ReadResult::State::Read);
        // Every test file ends each line with LF, so the '\n' count is the number of lines, two
        // for 'a\r\nb\r\n'; nothing read means no line called back.
        EXPECT_EQ(lines.size(), c.whole.empty() ? 0u : std::size_t(std::count(c.whole.begin(), c.whole.end(), '\n')));
    }
    // readError builds the message from path and reason in the same form as the write errors.
    EXPECT_EQ(readError(dir / "sperrl.dat", "Is a directory"),
              "Datei " + (dir / "sperrl.dat").string() + " konnte nicht gelesen werden: Is a directory");
}

TEST(LeftoverTemporaries, OnlyTheRewritesOwnNamesCount) {
    // A rewrite's temporary name is '.', the file name, '.', the pid, '.', a counter and '.tmp';
    // leftoverTemporaryPid gives the pid back from names made by temporaryName.
    EXPECT_EQ(leftoverTemporaryPid(temporaryName("Zeiten.dat", 4711, 3)), 4711);
    EXPECT_EQ(leftoverTemporaryPid(temporaryName(".hidden", 12, 1)), 12);
    struct Case {
        const char* name;
        long pid; // 0: not a temporary file of the program
    };
    // The table turns away a missing leading dot, an empty file name, a missing counter, a pid
    // that is no number or negative, a counter of 0 or with letters, and '.TMP' in another case.
    const Case cases[] = {
        {".daten.dat.4711.3.tmp", 4711}, {".a.1.1.tmp", 1},          {"daten.dat.4711.3.tmp", 0},
        {".daten.dat.4711.tmp", 0},      {".daten.dat.x.3.tmp", 0},  {".daten.dat.4711.3.TMP", 0},
        {"..4711.3.tmp", 0},             {".daten.dat.4711.3", 0},   {".daten.dat.-1.3.tmp", 0},
        {".daten.dat.4711.0.tmp", 0},    {".tmp", 0},                {".daten.dat.4711.3a.tmp", 0},
    };
    // value_or(0) maps 'not a temporary name' to 0, as the table writes it.
    for (const Case& c : cases) EXPECT_EQ(leftoverTemporaryPid(c.name).value_or(0), c.pid) << c.name;
}

TEST_F(DataFolderTest, LeftoverTemporariesOfEndedProgramsAreRemoved) {
    // A process that has ended: its pid names no running program.
    const pid_t child = ::fork();
    // _exit ends the child at once, running none of the atexit handlers or stream flushes it
    // shares with the test.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_NE(korvant::testing::waitForExit(child, std::chrono::seconds(10)), -1) << "the child that ends at once did not end within 10 s";
    // The parent of the test process runs as long as the test does, so its pid stands for a
    // program still at work.
    const long ended = child, running = ::getppid();
    put(temporaryName("daten.dat", ended, 1), "1; halb");
    put(temporaryName("Zeiten.dat", ended, 7), "");
    put(temporaryName("Anlage.ini", ::getpid(), 2), "x"); // this program has not rewritten anything yet
    put(temporaryName("sperrl.dat", running, 1), "in Arbeit");
    put("daten.dat", "1; ganz\r\n");
    put("daten.dat.tmp", "fremd");
    put(".notizen.tmp", "fremd");
    DataFolder folder(dir);
    // Removed are the temporaries of the ended child and of this process; the list comes in byte
    // order of the names, '.A' before '.Z' before '.d'.
    EXPECT_EQ(folder.removeLeftoverTemporaries(),
              (std::vector<std::string>{temporaryName("Anlage.ini", ::getpid(), 2), temporaryName("Zeiten.dat", ended, 7),
                                        temporaryName("daten.dat", ended, 1)}));
    // Kept are names outside the pattern, the temporary of the running program and the real data
    // file.
    std::vector<std::string> left{".notizen.tmp", temporaryName("sperrl.dat", running, 1), "daten.dat", "daten.dat.tmp"};
    std::sort(left.begin(), left.end());
    EXPECT_EQ(entries(), left);
    // The data file whose temporary was removed keeps its contents.
    EXPECT_EQ(get("daten.dat"), "1; ganz\r\n");
}

TEST_F(DataFolderTest, TheTailOfAFile) {
    put("daten.dat", "1234567890");
    DataFolder folder(dir);
    // Asked for at most 64 bytes of a 10-byte file, the whole file comes back and fromStart tells
    // so.
    const auto whole = folder.readTail("DATEN.DAT", 64);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->bytes, "1234567890");
    EXPECT_TRUE(whole->fromStart);
    // At most 4 bytes: the last four, '7890', and not from the start.
    const auto end = folder.readTail("daten.dat", 4);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->bytes, "7890");
    EXPECT_FALSE(end->fromStart);
    EXPECT_FALSE(folder.readTail("fehlt.dat", 4));
    put("leer.dat", "");
    // An empty file is still found and gives an empty tail.
    EXPECT_EQ(folder.readTail("leer.dat", 4)->bytes, "");

    // With what became of the read, and the file's size.
    FileTail tail;
    // The free function fills a FileTail and also gives the file's whole size, 10, though only 4
    // bytes are read.
    EXPECT_TRUE(readFileTail(dir / "daten.dat", 4, tail).read());
    EXPECT_EQ(tail.bytes, "7890");
    EXPECT_EQ(tail.fileSize, 10u);
    EXPECT_TRUE(readFileTail(dir / "fehlt.dat", 4, tail).missing());
    fs::create_directory(dir / "ordner.dat");
    const ReadResult folderInPlace = readFileTail(dir / "ordner.dat", 4, tail);
    EXPECT_TRUE(folderInPlace.unreadable());
    EXPECT_EQ(folderInPlace.reason, "Is a directory");
    // The earlier '7890' is cleared when the read fails.
    EXPECT_EQ(tail.bytes, "");
}

TEST(EncodeLines, Cp1252AndCrLf) {
    // No lines give no bytes; one empty line gives a bare CR LF; 'Ω' has no Windows-1252 byte and
    // becomes '?'.
    EXPECT_EQ(encodeLines({}), "");
    EXPECT_EQ(encodeLines({""}), "\r\n");
    EXPECT_EQ(encodeLines({"Tür", "€", "Ω"}), "T\xFCr\r\n\x80\r\n?\r\n");
}
