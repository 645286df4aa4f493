/*
 * Turns a file dialog request into a modal QFileDialog and back. A single run serves both showOpen
 * and showSave, switching the accept mode and file mode on the save flag. nameFilters converts the
 * request's filter text, parsed by parseFileFilter, into Qt name filters. connectCommonDialogs
 * sets each common dialog control's host callback so that it forwards the control's request model
 * to a FileDialog service and returns that service's answer.
 */
#include "gui/qt_file_dialog.h"

#include "gui/convert.h"
#include "platform/services/file_filter.h"

#include <QApplication>
#include <QFileDialog>

namespace korvant::gui {

QStringList nameFilters(const std::string& filter) {
    QStringList out;
    for (const auto& f : platform::parseFileFilter(filter)) {
        QStringList patterns;
        for (const auto& p : f.patterns) patterns << qs(p);
        // Qt takes the patterns from the parentheses at the end; brackets in the
        // description would be taken for them.
        QString description = qs(f.description).replace('(', '[').replace(')', ']').trimmed();
        // The patterns are joined by spaces: "Texte" with *.txt and *.log gives "Texte (*.txt
        // *.log)".
        out << QString("%1 (%2)").arg(description, patterns.join(' '));
    }
    return out;
}

platform::FileDialogResult QtFileDialog::showOpen(const platform::FileDialogRequest& request) {
    return run(request, false);
}

platform::FileDialogResult QtFileDialog::showSave(const platform::FileDialogRequest& request) {
    return run(request, true);
}

platform::FileDialogResult QtFileDialog::run(const platform::FileDialogRequest& request, bool save) {
    // Returns the default result, the same one a rejected dialog gives.
    if (ending_ && ending_()) return {};
    // An open modal widget comes first, so the dialog stacks above a box that is still waiting.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening needs a file that exists; saving takes any name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Overwrite confirmation is asked only when saving and only if the request wants it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, save && !request.confirmReplace);
    if (!request.title.empty()) dialog.setWindowTitle(qs(request.title));
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.initDir.empty()) dialog.setDirectory(qs(request.initDir));
    if (!request.fileName.empty()) dialog.selectFile(qs(request.fileName));
    platform::FileDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return result;
    result.cancelled = false;
    // Only the first selected file is used.
    result.fileName = ss(dialog.selectedFiles().front());
    result.fileTitle = platform::fileTitleOf(result.fileName);
    return result;
}

void connectCommonDialogs(platform::Form& form, platform::FileDialog& dialogs) {
    for (const auto& c : form.controls()) {
        // Controls that are not common dialogs are skipped.
        auto* d = dynamic_cast<platform::CommonDialog*>(c.get());
        if (!d) continue;
        // dialogs is captured by reference, so the service must outlive every later call of host.
        d->host = [&dialogs](const platform::FileDialogRequestModel& m) {
            const platform::FileDialogRequest request{m.filter, m.initDir, m.fileName, m.dialogTitle};
            const auto r = m.save ? dialogs.showSave(request) : dialogs.showOpen(request);
            return platform::FileDialogAnswer{r.cancelled, r.fileName, r.fileTitle};
        };
    }
}

} // namespace korvant::gui
