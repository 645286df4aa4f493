#pragma once
// The file open and save dialog on the desktop, and the wiring of the forms' common dialog
// controls to a file dialog service.
#include "platform/controls/form.h"
#include "platform/services/file_dialog.h"

#include <QStringList>

#include <functional>
#include <string>

namespace korvant::gui {

// The classic filter text as Qt's name filters: "Text Datei|*.txt" gives "Text Datei (*.txt)".
QStringList nameFilters(const std::string& filter);

class QtFileDialog : public platform::FileDialog {
public:
    platform::FileDialogResult showOpen(const platform::FileDialogRequest& request) override;
    platform::FileDialogResult showSave(const platform::FileDialogRequest& request) override;

    // While ending() holds (the program is being ended), no dialog opens: each one counts
    // as cancelled at once.
    void refuseWhen(std::function<bool()> ending) { ending_ = std::move(ending); }

private:
    platform::FileDialogResult run(const platform::FileDialogRequest& request, bool save);
    std::function<bool()> ending_;
};

// Every common dialog control of the form asks this service.
void connectCommonDialogs(platform::Form& form, platform::FileDialog& dialogs);

} // namespace korvant::gui
