#include "platform/ui/folder_picker.h"

#include <QApplication>
#include <QFileDialog>

#include <mutex>

#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"

namespace {

std::mutex answererMutex;
FolderAnswerer answerer;

FolderAnswerer CurrentAnswerer() {
    std::lock_guard lock(answererMutex);
    return answerer;
}

}  // namespace

void SetFolderAnswerer(FolderAnswerer next) {
    std::lock_guard lock(answererMutex);
    answerer = std::move(next);
}

std::string BrowseForFolder(std::string_view instruction) {
    if (const FolderAnswerer answer = CurrentAnswerer()) {
        return answer(instruction);
    }
    return RunOnGui([&] {
        const QString folder = QFileDialog::getExistingDirectory(
            QApplication::activeWindow(), ToQString(instruction), QString(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        return FromQString(folder);
    });
}
