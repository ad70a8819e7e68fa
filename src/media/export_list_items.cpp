#include "media/export_list_items.h"

#include <string>
#include <vector>

#include "globals/globals.h"
#include "platform/files/file_ops.h"
#include "platform/json/json_object.h"
#include "platform/net/http_read_file.h"
#include "platform/text/bytes.h"
#include "platform/text/random_text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/edit.h"
#include "platform/ui/message_box.h"
#include "platform/ui/toolkit.h"

namespace {

constexpr int kRandomFolderLength = 32;
constexpr int kRowNumberColumn = 1;
constexpr int kImageUrlsColumn = 5;
constexpr int kNoIcon = 0;

// The cells of one row, read together so a list changed meanwhile cannot pair one item's
// title with another item's pictures.
struct RowCells {
    std::string rowNumber;
    std::string title;
    std::string imageUrlsJson;
};

// Files of one run written whole, and those that were not.
struct ExportTally {
    int written = 0;
    int failed = 0;
};

RowCells ReadRow(const ExportKind& kind, int row) {
    return {kind.list.GetItemText(row, kRowNumberColumn),
            kind.list.GetItemText(row, kind.titleColumn),
            kind.list.GetItemText(row, kImageUrlsColumn)};
}

// Every row the run exports, read in one hand-over when it starts: the run writes what the list
// showed then, even when another shop or page fills the list meanwhile.
std::vector<RowCells> ReadRows(const ExportKind& kind) {
    std::vector<RowCells> rows;
    RunOnUiThread([&] {
        if (kind.rows == ExportRows::Current) {
            rows.push_back(ReadRow(kind, kind.list.CurrentItem()));
            return;
        }
        const int count = kind.list.ItemCount();
        rows.reserve(static_cast<std::size_t>(count));
        for (int row = 1; row <= count; ++row) {
            rows.push_back(ReadRow(kind, row));
        }
    });
    return rows;
}

std::string ItemFolder(const std::string& exportRoot, const std::string& rowNumber) {
    return exportRoot + "\\" + rowNumber + "\\";
}

void Count(bool written, ExportTally& tally) {
    ++(written ? tally.written : tally.failed);
}

// Writes one row's folder. Only the row number, the program's own decimal count, enters the
// paths: no text from the service can lead them out of exportRoot.
void ExportRow(const RowCells& cells, const std::string& exportRoot, JsonObject& json,
               ExportTally& tally) {
    json.Parse(cells.imageUrlsJson);
    const int imageCount = json.GetCount("");

    const std::string itemFolder = ItemFolder(exportRoot, cells.rowNumber);
    if (!IsExistingDirectory(itemFolder) && !CreateDirectoryPath(itemFolder)) {
        // Neither the title nor a picture can be written: download nothing.
        tally.failed += 1 + imageCount;
        return;
    }
    Count(WriteFileWhole(itemFolder + "name.txt", BytesOf(cells.title)), tally);
    for (int j = 1; j <= imageCount; ++j) {
        std::string path = "[";
        path += std::to_string(j - 1);
        path += "]";
        const FileDownload download = HttpDownloadFile(json.GetText(path));
        // An error page, an empty or a cut-off body never stands under a picture's name.
        const bool written =
            download.Succeeded() &&
            WriteFileWhole(itemFolder + cells.rowNumber + "_" + std::to_string(j) + ".jpg",
                           download.body);
        Count(written, tally);
    }
}

void ShowRootFailure(const std::string& saveFolder) {
    MsgBox(mainWindowHandle, "无法写入文件夹: " + saveFolder, kMsgBoxButtonsOk, "导出失败", kNoIcon,
           kMsgBoxIdOk);
}

// A run that made its root folder and then wrote not one file says so; nothing to open.
void ShowAllFailed(const ExportTally& tally) {
    MsgBox(mainWindowHandle, "全部文件导出失败(共 " + std::to_string(tally.failed) + " 个).",
           kMsgBoxButtonsOk, "导出失败", kNoIcon, kMsgBoxIdOk);
}

// The closing question: the success box when every file was written whole, else the same
// question naming the failed files as long as something was written.
void OfferToOpen(const ExportKind& kind, const std::string& exportRoot,
                 const std::string& lastRowNumber, const ExportTally& tally) {
    const std::string itemFolder = ItemFolder(exportRoot, lastRowNumber);
    std::string text;
    std::string title;
    if (tally.failed == 0 && IsExistingFile(itemFolder + "name.txt")) {
        text = "导出成功.是否打开文件夹查看！";
        title = "成功";
    } else if (tally.failed > 0 && tally.written > 0) {
        text = "部分文件导出失败(共 " + std::to_string(tally.failed) + " 个).是否打开文件夹查看！";
        title = "导出未完成";
    } else {
        return;
    }
    const int answer =
        MsgBox(mainWindowHandle, text, kMsgBoxButtonsOkCancel, title, kNoIcon, kMsgBoxIdCancel);
    if (answer == kMsgBoxIdOk) {
        OpenUrl(kind.rows == ExportRows::Current ? itemFolder : exportRoot + "\\");
    }
}

}  // namespace

void ExportListItems(const ExportKind& kind) {
    JsonObject json;
    // Read once: a later change of the save folder does not move this run's files.
    const EditText saveFolder = savePathEdit->CheckedText();
    const std::string exportRoot =
        saveFolder.text + std::string(kind.subfolder) + RandomText(kRandomFolderLength);

    bool rootMade = false;
    std::string lastRowNumber;
    ExportTally tally;
    for (const RowCells& cells : ReadRows(kind)) {
        // A row without a number (no current row) is not exported.
        if (cells.rowNumber.empty()) {
            continue;
        }
        if (!rootMade) {
            // A folder GBK cannot name would be made under its "?" form, another folder.
            if (!saveFolder.exact || !CreateDirectoryPath(exportRoot)) {
                ShowRootFailure(saveFolder.text);
                return;
            }
            rootMade = true;
        }
        ExportRow(cells, exportRoot, json, tally);
        lastRowNumber = cells.rowNumber;
    }
    if (!rootMade) {
        return;
    }
    if (tally.written == 0) {
        ShowAllFailed(tally);
        return;
    }
    OfferToOpen(kind, exportRoot, lastRowNumber, tally);
}
