#pragma once
// What the desktop makes of the program's command lines. The program builds them the way
// its help viewer and installer were started:
//   hh.exe -i2003 <folder>KORVANT VAVEDE help.chm
//   hh.exe -IKORVANTADR <folder>KORVANT VAVEDE help.chm
//   hh.exe -N-iIDH_Anfang  <folder>KORVANTADRESS HILFE.chm
//   <folder>\Koraccinstallation.exe
// The file names hold blanks and are not quoted, so a help line is read as: the viewer,
// its option words (each starting with "-"), and all the rest is the file. Any other line
// names a program to start, as a whole. Backslashes become "/".
#include <string>

namespace korvant::platform {

struct StartRequest {
    enum class Kind { Nothing, OpenDocument, RunProgram };
    Kind kind = Kind::Nothing;
    std::string path;
    friend bool operator==(const StartRequest&, const StartRequest&) = default;
};

StartRequest parseCommandLine(const std::string& commandLine);

} // namespace korvant::platform
