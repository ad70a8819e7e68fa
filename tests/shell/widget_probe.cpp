/*
 * Implements the probe by turning a handle into its Qt widget with WidgetFromHandle and acting on
 * that widget directly. A handle with no widget, or with a widget of the wrong type, gives a
 * no-op, false, or an empty string. Label hiding is observed through an event filter object that
 * is parented to the label.
 */
#include "shell/widget_probe.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "platform/ui/qt_access.h"
#include "platform/ui/qt_text.h"

bool WidgetVisible(Handle handle) {
    const QWidget* widget = WidgetFromHandle(handle);
    return widget != nullptr && widget->isVisible();
}

void ClickWidget(Handle handle, int x, int y) {
    if (QWidget* widget = WidgetFromHandle(handle)) {
        // A negative x chooses the centre and y is then ignored.
        const QPoint at = x < 0 ? widget->rect().center() : QPoint(x, y);
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    }
}

void SendPointerEnter(Handle handle) {
    if (QWidget* widget = WidgetFromHandle(handle)) {
        // Local, window and screen positions are all set to the fixed point (5, 5).
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(widget, &enter);
    }
}

void SendPointerLeave(Handle handle) {
    if (QWidget* widget = WidgetFromHandle(handle)) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }
}

void CloseTopWindow(Handle handle, bool destroyNow) {
    QWidget* window = WidgetFromHandle(handle);
    if (window == nullptr) {
        return;
    }
    if (destroyNow) {
        // delete destroys the widget at once; close() goes through Qt's close event like the
        // title-bar button.
        delete window;
    } else {
        window->close();
    }
}

namespace {

// Lives as a child of its label.
class HideWatcher : public QObject {
public:
    HideWatcher(QLabel* label, std::function<void(const std::string&, Argb)> seen)
        : QObject(label), seen_(std::move(seen)) {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::HideToParent) {
            const auto* label = static_cast<const QLabel*>(watched);
            seen_(FromQString(label->text()), label->palette().color(QPalette::WindowText).rgba());
        }
        // Returning false lets the label handle the event as usual.
        return false;
    }

private:
    std::function<void(const std::string&, Argb)> seen_;
};

}  // namespace

void OnLabelHidden(Handle label, std::function<void(const std::string& text, Argb colour)> seen) {
    if (auto* widget = qobject_cast<QLabel*>(WidgetFromHandle(label))) {
        // The watcher is owned by the label as its QObject parent and is freed with it; each call
        // adds one more watcher.
        new HideWatcher(widget, std::move(seen));
    }
}

std::string GroupBoxCaption(Handle handle) {
    const auto* box = qobject_cast<QGroupBox*>(WidgetFromHandle(handle));
    return box == nullptr ? std::string() : box->title().toStdString();
}

namespace {

QTreeWidget* ListOf(Handle list) {
    return qobject_cast<QTreeWidget*>(WidgetFromHandle(list));
}

}  // namespace

std::string ColumnTitle(Handle list, int column) {
    const QTreeWidget* tree = ListOf(list);
    // Column numbers are 1-based for callers, and Qt's header item is 0-based.
    return tree == nullptr ? std::string() : tree->headerItem()->text(column - 1).toStdString();
}

bool ListHeaderShown(Handle list) {
    const QTreeWidget* tree = ListOf(list);
    return tree != nullptr && !tree->isHeaderHidden();
}
