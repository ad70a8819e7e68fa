/*
 * Implements the native list behind ListView: a QTreeWidget of flat rows that tracks its own
 * 1-based current and hover rows instead of Qt's selection. Presses set the current row, releases
 * inside the viewport fire item-click events through the ControlBridge, and pointer moves set the
 * hover row. ListDelegate paints cells without Qt's selection and hover states and reads HoverRow
 * to draw its own mark. AddColumn records each column's alignment in alignments_, and ListView
 * reads it back through ColumnAlignment.
 */
#include "platform/ui/list_widget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/control_impl.h"
#include "platform/ui/image_list_impl.h"

namespace {

// Uses the same codes as Label: 1 centres, 2 aligns right, and anything else aligns left.
Qt::Alignment CellAlignment(int align) {
    switch (align) {
        case 1:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case 2:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

ListWidget::ListWidget(QWidget* parent, bool hoverHighlight,
                       std::shared_ptr<ImageList::Impl> images)
    : QTreeWidget(parent), hoverHighlight_(hoverHighlight), images_(std::move(images)) {
    // Selection, editing and focus are turned off, so current_ and hover_ are the only row state.
    // Mouse tracking on the viewport delivers moves with no button held, and the hover mark
    // depends on those moves.
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setMouseTracking(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setItemDelegate(new ListDelegate(this));  // owned by the list
    if (images_) {
        // Icons are shown at the image list's cell size, the size every stored image was scaled
        // to.
        setIconSize(images_->CellSize());
    }
}

int ListWidget::AddColumn(const QString& title, int width, int align) {
    const int column = columnCount();
    setColumnCount(column + 1);
    // The first column stays left-aligned whatever is asked.
    const int effective = column == 0 ? 0 : align;
    // alignments_ is indexed by the 0-based column, so it grows exactly once per added column.
    alignments_.push_back(effective);
    QTreeWidgetItem* head = headerItem();
    head->setText(column, title);
    head->setTextAlignment(column, CellAlignment(effective));
    // A width of 0 or less hides the column, but its cells still hold text.
    if (width <= 0) {
        setColumnHidden(column, true);
    } else {
        setColumnWidth(column, width);
    }
    return column + 1;
}

// A column with no recorded alignment gets left alignment.
Qt::Alignment ListWidget::ColumnAlignment(int column) const {
    return column >= 0 && column < static_cast<int>(alignments_.size())
               ? CellAlignment(alignments_[static_cast<std::size_t>(column)])
               : CellAlignment(0);
}

void ListWidget::ForgetRows() {
    current_ = 0;
    hover_ = 0;
}

int ListWidget::RowAt(const QPoint& at) const {
    // The row under a point, whatever column (or blank space right of the columns) it is in.
    for (int column = 0; column < columnCount(); ++column) {
        // A hidden column has no area to probe, so it is skipped. The first visible column decides
        // the row by probing at its left edge at the point's height, so a click right of the last
        // column still finds the row at that y. With no visible column the result is 0.
        if (isColumnHidden(column)) {
            continue;
        }
        const QModelIndex index = indexAt(QPoint(columnViewportPosition(column), at.y()));
        return index.isValid() ? index.row() + 1 : 0;
    }
    return 0;
}

void ListWidget::Press(const QPoint& at) {
    current_ = RowAt(at);
    // The viewport is repainted because the current row may have changed.
    viewport()->update();
}

void ListWidget::mousePressEvent(QMouseEvent* event) {
    // Other buttons leave the current row unchanged. The base handler is not called, so Qt's own
    // press handling does not run.
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
        Press(event->position().toPoint());
    }
}

void ListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click counts as another press and updates the current row the same way.
    mousePressEvent(event);
}

void ListWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A release outside the viewport rectangle, for example after dragging off the list, fires no
    // event.
    if (!viewport()->rect().contains(at)) {
        return;
    }
    ControlBridge* bridge = ControlBridge::Of(this);
    if (bridge == nullptr) {
        return;
    }
    if (event->button() == Qt::LeftButton) {
        bridge->Fire(kEventItemLeftClick);
    } else if (event->button() == Qt::RightButton) {
        bridge->Fire(kEventItemRightClick);
    }
}

void ListWidget::mouseMoveEvent(QMouseEvent* event) {
    if (hoverHighlight_) {
        SetHover(RowAt(event->position().toPoint()));
    }
}

bool ListWidget::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        // Clears the hover mark when the pointer leaves; the event still goes on to the base
        // class.
        SetHover(0);
    }
    return QTreeWidget::viewportEvent(event);
}

void ListWidget::SetHover(int row) {
    // The viewport is repainted only when the hover row actually changes, not on every pointer
    // move.
    if (row != hover_) {
        hover_ = row;
        viewport()->update();
    }
}

ListDelegate::ListDelegate(ListWidget* list) : QStyledItemDelegate(list), list_(list) {}

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    // Qt's own hover, selection and focus looks are removed so that only this delegate's mark
    // shows.
    plain.state &= ~(QStyle::State_MouseOver | QStyle::State_Selected | QStyle::State_HasFocus);
    QStyledItemDelegate::paint(painter, plain, index);
    // The 0-based model row plus 1 is compared with the 1-based hover row, so a hover row of 0
    // matches nothing.
    if (list_->HoverHighlight() && index.row() + 1 == list_->HoverRow()) {
        painter->fillRect(option.rect, QColor(0x33, 0x99, 0xFF, 0x30));
    }
}
