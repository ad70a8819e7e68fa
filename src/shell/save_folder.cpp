#include "shell/save_folder.h"

#include <string>

#include "globals/globals.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/message_box.h"

namespace {

// An id no button of the box carries, so no button starts with the focus.
constexpr int kNoDefaultButton = 48;

}  // namespace

void ChooseSaveFolder() {
    const std::string path = BrowseForFolder("选择下载保存路径...");
    if (!path.empty()) {
        savePathEdit->SetText(path);
        return;
    }
    MsgBox(mainWindowHandle, "您未选择路径，将默认为[ D:\\Pv ]", kMsgBoxButtonsOkCancel, "警告", 0,
           kNoDefaultButton);
    savePathEdit->SetText(defaultSaveFolder);
}
