/*
 * Plays back a queue of expected file dialogs. Each showOpen or showSave is first logged in
 * calls() and must then match the kind at the front of the queue. A match consumes that entry and
 * returns its path or a cancel. A mismatch leaves the queue untouched, so the expected dialog can
 * still come later.
 */
#include "platform/services/scripted_file_dialog.h"

namespace korvant::platform {
namespace {

const char* kindName(FileDialogKind k) { return k == FileDialogKind::Open ? "open" : "save"; }

} // namespace

ScriptedFileDialog& ScriptedFileDialog::expectOpen(std::string fullPath) {
    expected_.push_back({FileDialogKind::Open, false, std::move(fullPath)});
    return *this;
}
ScriptedFileDialog& ScriptedFileDialog::expectSave(std::string fullPath) {
    expected_.push_back({FileDialogKind::Save, false, std::move(fullPath)});
    return *this;
}
ScriptedFileDialog& ScriptedFileDialog::expectOpenCancelled() {
    expected_.push_back({FileDialogKind::Open, true, {}});
    return *this;
}
ScriptedFileDialog& ScriptedFileDialog::expectSaveCancelled() {
    expected_.push_back({FileDialogKind::Save, true, {}});
    return *this;
}

FileDialogResult ScriptedFileDialog::showOpen(const FileDialogRequest& request) {
    return answer(FileDialogKind::Open, request);
}
FileDialogResult ScriptedFileDialog::showSave(const FileDialogRequest& request) {
    return answer(FileDialogKind::Save, request);
}

FileDialogResult ScriptedFileDialog::answer(FileDialogKind kind, const FileDialogRequest& request) {
    // The call is logged before the check, so a refused dialog also appears in calls(), with an
    // empty result.
    calls_.push_back({kind, request, {}});
    if (expected_.empty() || expected_.front().kind != kind) {
        std::string message = std::string("unexpected ") + kindName(kind) +
                              " dialog (filter \"" + request.filter + "\", file \"" +
                              request.fileName + "\"); ";
        message += expected_.empty() ? std::string("no dialog was expected")
                                     : std::string("expected next: a ") +
                                           kindName(expected_.front().kind) + " dialog";
        unexpected_.push_back(message);
        throw UnexpectedFileDialog(message);
    }
    // Copied out because pop_front destroys the front element.
    const Expectation e = expected_.front();
    expected_.pop_front();
    FileDialogResult r;
    // A cancel returns a default-constructed result. A chosen path gives cancelled false, the
    // path, and its title; for example "/data/x/A.txt" gives "A.txt".
    if (!e.cancel) r = {false, e.path, fileTitleOf(e.path)};
    calls_.back().result = r;
    return r;
}

} // namespace korvant::platform
