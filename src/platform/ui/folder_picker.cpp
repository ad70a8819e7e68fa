#include "platform/ui/folder_picker.h"

#include <QApplication>
#include <QFileDialog>

#include "platform/files/native_path.h"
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
        // The program path must come back as this very folder: where GBK lacks a character
        // ("?") or the name holds a "\" (a separator in a program path), it names another one.
        std::string path = FromQString(folder);
        return NamesExactly(path, folder.toStdString()) ? path : std::string();
    });
}
