/*
 * Presents a ListWidget as a report list whose rows and columns are numbered from 1. Create builds
 * the widget with its palette, header visibility and the image list's shared Impl. Every other
 * method runs on the GUI thread via RunOnGui, finds the ListWidget through
 * ControlAccess::WidgetAs, and turns 1-based numbers into Qt's 0-based ones, mostly through
 * CellItem. Each cell keeps its image index in Qt::UserRole beside the icon. Click routines are
 * stored in the control's routines table under the event ids the widget fires on mouse release.
 */
#include "platform/ui/list_view.h"

#include <QIcon>
#include <QPixmap>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/image_list.h"
#include "platform/ui/image_list_impl.h"
#include "platform/ui/list_widget.h"
#include "platform/ui/qt_text.h"

namespace {

// The item of a 1-based row and the 0-based column of a 1-based column; null when either does
// not exist.
QTreeWidgetItem* CellItem(const ListWidget* list, int row, int column) {
    // Rows are flat top-level items, so one item serves every column and callers index it with
    // column - 1. With 5 rows and 2 columns, row 3, column 2 gives topLevelItem(2); column 3 or
    // row 0 gives null.
    if (list == nullptr || row < 1 || row > list->topLevelItemCount() || column < 1 ||
        column > list->columnCount()) {
        return nullptr;
    }
    return list->topLevelItem(row - 1);
}

}  // namespace

Handle ListView::Create(Handle parent, int x, int y, int width, int height,
                        const ListViewOptions& options) {
    return ControlAccess::CreateNative(
        *this, parent, QRect(x, y, width, height), options.visible, false, [&](QWidget* container) {
            // Without an image list, Images() stays null and SetItemText sets no icons.
            std::shared_ptr<ImageList::Impl> images =
                options.imageList != nullptr ? options.imageList->impl() : nullptr;
            auto* list = new ListWidget(container, options.hoverHighlight, images);
            list->setHeaderHidden(!options.showHeader);
            QPalette palette = list->palette();
            palette.setColor(QPalette::Text, ToQColor(options.textColour));
            palette.setColor(QPalette::Base, ToQColor(options.background));
            list->setPalette(palette);
            return list;
        });
}

int ListView::InsertColumn(std::string_view title, int width, int align) {
    return RunOnGui([&] {
        auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        // Gives 0 when there is no widget; otherwise the 1-based number from AddColumn.
        return list != nullptr ? list->AddColumn(ToQString(title), width, align) : 0;
    });
}

int ListView::ColumnCount() const {
    return RunOnGui([this] {
        const auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        return list != nullptr ? list->columnCount() : 0;
    });
}

int ListView::ColumnWidth(int column) const {
    return RunOnGui([=, this] {
        const auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        // A hidden column, one added with width 0, reports 0 rather than Qt's stored width.
        if (list == nullptr || column < 1 || column > list->columnCount() ||
            list->isColumnHidden(column - 1)) {
            return 0;
        }
        return list->columnWidth(column - 1);
    });
}

int ListView::InsertItem() {
    return RunOnGui([this] {
        auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        if (list == nullptr) {
            return 0;
        }
        // Appending makes the new row the last, so the top-level count is its number. Cells get
        // their column's alignment only from this loop and from SetItemText.
        auto* item = new QTreeWidgetItem(list);  // appended, owned by the list
        for (int column = 0; column < list->columnCount(); ++column) {
            item->setTextAlignment(column, list->ColumnAlignment(column));
        }
        return list->topLevelItemCount();
    });
}

void ListView::SetItemText(int row, int column, std::string_view text, int image) {
    RunOnGui([&] {
        auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        QTreeWidgetItem* item = CellItem(list, row, column);
        if (item == nullptr) {
            return;
        }
        item->setText(column - 1, ToQString(text));
        // Alignment is applied again so that a column added after the row was inserted still gets
        // it.
        item->setTextAlignment(column - 1, list->ColumnAlignment(column - 1));
        // A default QIcon clears any earlier icon. Image 0, a missing image list, or an index the
        // list lacks all leave the cell without an icon.
        QIcon icon;
        if (image != 0 && list->Images()) {
            const QImage picture = list->Images()->At(image);
            if (!picture.isNull()) {
                icon = QIcon(QPixmap::fromImage(picture));
            }
        }
        item->setIcon(column - 1, icon);
        // The index is stored as given even when no picture was found, so GetItemImage returns
        // what was asked for.
        item->setData(column - 1, Qt::UserRole, image);
    });
}

std::string ListView::GetItemText(int row, int column) const {
    return RunOnGui([=, this] {
        const QTreeWidgetItem* item =
            CellItem(ControlAccess::WidgetAs<ListWidget>(*this), row, column);
        return item != nullptr ? FromQString(item->text(column - 1)) : std::string();
    });
}

int ListView::GetItemImage(int row, int column) const {
    return RunOnGui([=, this] {
        const QTreeWidgetItem* item =
            CellItem(ControlAccess::WidgetAs<ListWidget>(*this), row, column);
        // A cell that never had data converts to 0.
        return item != nullptr ? item->data(column - 1, Qt::UserRole).toInt() : 0;
    });
}

int ListView::ItemCount() const {
    return RunOnGui([this] {
        const auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        return list != nullptr ? list->topLevelItemCount() : 0;
    });
}

int ListView::CurrentItem() const {
    return RunOnGui([this] {
        const auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        return list != nullptr ? list->CurrentRow() : 0;
    });
}

void ListView::DeleteAllItems() {
    RunOnGui([this] {
        if (auto* list = ControlAccess::WidgetAs<ListWidget>(*this)) {
            // clear() deletes the rows. ForgetRows then resets the current and hover rows so they
            // no longer name deleted rows.
            list->clear();
            list->ForgetRows();
        }
    });
}

void ListView::SetItemColours(int row, std::optional<Argb> text, std::optional<Argb> background) {
    RunOnGui([&] {
        auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        // Column 1 is passed only to check the row, so a list with no columns ignores the call.
        QTreeWidgetItem* item = CellItem(list, row, 1);
        if (item == nullptr) {
            return;
        }
        for (int column = 0; column < list->columnCount(); ++column) {
            if (text) {
                item->setForeground(column, ToQColor(*text));
            }
            if (background) {
                item->setBackground(column, ToQColor(*background));
            }
        }
        // repaint draws the row's rectangle at once rather than scheduling an update.
        list->viewport()->repaint(list->visualItemRect(item));
    });
}

Argb ListView::ItemBackground(int row) const {
    return RunOnGui([=, this]() -> Argb {
        const auto* list = ControlAccess::WidgetAs<ListWidget>(*this);
        const QTreeWidgetItem* item = CellItem(list, row, 1);
        if (item == nullptr) {
            return 0;
        }
        // The first cell stands for the row, since SetItemColours sets all cells alike. With no
        // brush set, the palette's Base colour, the background given to Create, is reported.
        const QBrush brush = item->background(0);
        return brush.style() == Qt::NoBrush ? list->palette().color(QPalette::Base).rgba()
                                            : brush.color().rgba();
    });
}

void ListView::OnItemLeftClick(Routine routine) {
    // Stored under kEventItemLeftClick, the id ListWidget fires on a left-button release inside
    // the viewport.
    RunOnGui([&] { ControlAccess::Of(*this).routines[kEventItemLeftClick] = std::move(routine); });
}

void ListView::OnItemRightClick(Routine routine) {
    // Stored under kEventItemRightClick, the id ListWidget fires on a right-button release.
    RunOnGui([&] { ControlAccess::Of(*this).routines[kEventItemRightClick] = std::move(routine); });
}
