#include "platform/ui/folder_picker.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/test_seam.h"

namespace {

TestSeam<FolderAnswerer> answerer;

}  // namespace

void SetFolderAnswerer(FolderAnswerer next) {
    answerer.Set(std::move(next));
}

std::string BrowseForFolder(std::string_view instruction) {
    if (const FolderAnswerer answer = answerer.Current()) {
        return answer(instruction);
    }
    return RunOnGui([&] {
        const QString folder = QFileDialog::getExistingDirectory(
            QApplication::activeWindow(), ToQString(instruction), QString(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        // A folder GBK cannot name has no path the program can hold: its "?" form would name
        // another folder.
        return FitsGbk(folder) ? FromQString(folder) : std::string();
    });
}
