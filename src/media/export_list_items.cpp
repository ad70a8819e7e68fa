#include "media/export_list_items.h"

#include <string>

#include "globals/globals.h"
#include "platform/files/file_ops.h"
#include "platform/json/json_object.h"
#include "platform/net/http_read_file.h"
#include "platform/text/bytes.h"
#include "platform/text/random_text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kRandomFolderLength = 32;
constexpr int kRowNumberColumn = 1;
constexpr int kImageUrlsColumn = 5;
constexpr int kNoIcon = 0;

std::string ItemFolder(const std::string& exportRoot, const std::string& rowNumber) {
    return exportRoot + "\\" + rowNumber + "\\";
}

// Writes one row's folder; false when the row reads as empty (no current row, or a row removed
// while the run went on), which is not exported. Only the row number, the program's own
// decimal count, enters the paths: no text from the service can lead them out of exportRoot.
bool ExportRow(const ExportKind& kind, int row, const std::string& exportRoot, JsonObject& json,
               std::string& rowNumber) {
    rowNumber = kind.list.GetItemText(row, kRowNumberColumn);
    if (rowNumber.empty()) {
        return false;
    }
    const std::string title = kind.list.GetItemText(row, kind.titleColumn);
    json.Parse(kind.list.GetItemText(row, kImageUrlsColumn));
    const int imageCount = json.GetCount("");

    const std::string itemFolder = ItemFolder(exportRoot, rowNumber);
    if (!IsExistingDirectory(itemFolder)) {
        CreateDirectoryPath(itemFolder);
    }
    WriteFileBytes(itemFolder + "name.txt", BytesOf(title));
    for (int j = 1; j <= imageCount; ++j) {
        std::string path = "[";
        path += std::to_string(j - 1);
        path += "]";
        const std::string address = json.GetText(path);
        // A failed download still leaves its file, empty.
        WriteFileBytes(itemFolder + rowNumber + "_" + std::to_string(j) + ".jpg",
                       HttpReadFile(address));
    }
    return true;
}

}  // namespace

void ExportListItems(const ExportKind& kind) {
    JsonObject json;
    // Read once: a later change of the save folder does not move this run's files.
    const std::string exportRoot =
        savePathEdit->Text() + std::string(kind.subfolder) + RandomText(kRandomFolderLength);

    std::string rowNumber;
    std::string lastRowNumber;
    bool anyExported = false;
    if (kind.rows == ExportRows::Current) {
        anyExported = ExportRow(kind, kind.list.CurrentItem(), exportRoot, json, lastRowNumber);
    } else {
        const int rowCount = kind.list.ItemCount();
        for (int row = 1; row <= rowCount; ++row) {
            if (ExportRow(kind, row, exportRoot, json, rowNumber)) {
                lastRowNumber = rowNumber;
                anyExported = true;
            }
        }
    }
    if (!anyExported) {
        return;
    }

    const std::string itemFolder = ItemFolder(exportRoot, lastRowNumber);
    if (!IsExistingFile(itemFolder + "name.txt")) {
        return;
    }
    const int answer = MsgBox(mainWindowHandle, "导出成功.是否打开文件夹查看！",
                              kMsgBoxButtonsOkCancel, "成功", kNoIcon, kMsgBoxIdCancel);
    if (answer == kMsgBoxIdOk) {
        OpenUrl(kind.rows == ExportRows::Current ? itemFolder : exportRoot + "\\");
    }
}
