#pragma once
// The file dialog of the tests: each dialog the program opens takes the next scripted
// choice. A dialog nobody expected, or of the other kind (open instead of save), is
// recorded and throws UnexpectedFileDialog.
#include "platform/services/file_dialog.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvant::platform {

class UnexpectedFileDialog : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FileDialogKind { Open, Save };

struct FileDialogCall {
    FileDialogKind kind = FileDialogKind::Open;
    FileDialogRequest request;
    FileDialogResult result;
};

class ScriptedFileDialog : public FileDialog {
public:
    // The next open (save) dialog chooses this full path.
    ScriptedFileDialog& expectOpen(std::string fullPath);
    ScriptedFileDialog& expectSave(std::string fullPath);
    // The next open (save) dialog is cancelled.
    ScriptedFileDialog& expectOpenCancelled();
    ScriptedFileDialog& expectSaveCancelled();

    FileDialogResult showOpen(const FileDialogRequest& request) override;
    FileDialogResult showSave(const FileDialogRequest& request) override;

    const std::vector<FileDialogCall>& calls() const { return calls_; }
    const std::vector<std::string>& unexpected() const { return unexpected_; }
    bool allExpectationsMet() const { return expected_.empty() && unexpected_.empty(); }

private:
    struct Expectation {
        FileDialogKind kind;
        bool cancel;
        std::string path;
    };
    FileDialogResult answer(FileDialogKind kind, const FileDialogRequest& request);

    std::deque<Expectation> expected_;
    std::vector<FileDialogCall> calls_;
    std::vector<std::string> unexpected_;
};

} // namespace korvant::platform
