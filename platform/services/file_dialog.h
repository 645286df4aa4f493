#pragma once
// The file open and save dialog. The program hands it the classic filter text
// ("Anlagen datei *.anl|*.anl|Alle Dateien     *.*|*.*"), a folder to start in and a
// proposed name, and gets back the chosen file's full path and its bare name.
#include <string>

namespace korvant::platform {

struct FileDialogRequest {
    std::string filter;   // description|patterns|description|patterns...
    std::string initDir;  // folder to open in; "" for the dialog's own choice
    std::string fileName; // proposed name
    std::string title;    // window title; "" for the dialog's default
    // Save: whether the dialog itself asks before an existing file is chosen. A caller that
    // asks its own question about an existing file turns it off, so the operator is asked once.
    bool confirmReplace = true;
};

struct FileDialogResult {
    // A cancelled dialog leaves both names empty: no caller can mistake a cancel for the
    // proposed name having been chosen.
    bool cancelled = true;
    std::string fileName;  // full path of the chosen file
    std::string fileTitle; // the file's name without its folder
};

class FileDialog {
public:
    virtual ~FileDialog() = default;
    virtual FileDialogResult showOpen(const FileDialogRequest& request) = 0;
    virtual FileDialogResult showSave(const FileDialogRequest& request) = 0;
};

// The bare name of a full path: what follows the last "/" (or "\").
std::string fileTitleOf(const std::string& fullPath);

} // namespace korvant::platform
