#pragma once

#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <memory>
#include <vector>

#include "platform/ui/image_list.h"

// The native list: rows of text cells. It keeps its own current row (1-based, 0 for none), set by
// a press of either button, and reports left and right releases over the rows.
class ListWidget : public QTreeWidget {
public:
    ListWidget(QWidget* parent, bool hoverHighlight, std::shared_ptr<ImageList::Impl> images);

    int CurrentRow() const { return current_; }
    int HoverRow() const { return hover_; }
    bool HoverHighlight() const { return hoverHighlight_; }
    void ForgetRows();

    int AddColumn(const QString& title, int width, int align);
    Qt::Alignment ColumnAlignment(int column) const;  // 0-based column
    std::shared_ptr<ImageList::Impl> Images() const { return images_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int RowAt(const QPoint& at) const;
    void Press(const QPoint& at);
    void SetHover(int row);

    bool hoverHighlight_;
    std::shared_ptr<ImageList::Impl> images_;
    std::vector<int> alignments_;
    int current_ = 0;
    int hover_ = 0;
};

// Paints a cell and, on the row under the pointer, a light mark over it.
class ListDelegate : public QStyledItemDelegate {
public:
    explicit ListDelegate(ListWidget* list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    ListWidget* list_;
};
