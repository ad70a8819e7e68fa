/*
 * Drives Qt list views, the clipboard and pop-up menus the way a user meets them, for the shell
 * tests. ClickListRow turns a one-based row into the point that QTest clicks in the list's
 * viewport. AnswerNextPopupMenu starts a timer that polls for the active pop-up menu, so it has to
 * be called before the click that opens the menu. All texts are converted to GBK so they compare
 * directly with the program's strings.
 */
#include "shell/list_probe.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <QtTest/QTest>
#include <memory>

#include "platform/text/charset.h"
#include "platform/ui/qt_access.h"

namespace {

// Hands the QString's UTF-16 units, text.size() of them, to the platform converter.
std::string ToGbk(const QString& text) {
    return Utf16ToGbk(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                     static_cast<std::size_t>(text.size())));
}

}  // namespace

void ClickListRow(Handle list, int row, bool rightButton) {
    auto* view = qobject_cast<QTreeWidget*>(WidgetFromHandle(list));
    if (view == nullptr) {
        return;
    }
    const int count = view->topLevelItemCount();
    QPoint at(20, 20);
    // Row k clicks the centre of item k-1. Any other row, such as 0, clicks 30 pixels below the
    // last item's bottom edge, and an empty list keeps the point (20, 20).
    if (row >= 1 && row <= count) {
        at = view->visualItemRect(view->topLevelItem(row - 1)).center();
    } else if (count > 0) {
        at = QPoint(20, view->visualItemRect(view->topLevelItem(count - 1)).bottom() + 30);
    }
    QTest::mouseClick(view->viewport(), rightButton ? Qt::RightButton : Qt::LeftButton, {}, at);
}

std::string ClipboardText() {
    return ToGbk(QGuiApplication::clipboard()->text());
}

void AnswerNextPopupMenu(std::string pick, std::vector<std::string>* shown) {
    // The timer is parented to qApp so it outlives this call, and every path that stops polling
    // also schedules its deletion.
    auto* poll = new QTimer(qApp);
    auto polls = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, polls, pick, shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            // After 500 polls at 10 ms, about five seconds, polling stops with no menu answered.
            if (++*polls > 500) {
                poll->stop();
                poll->deleteLater();
            }
            return;
        }
        poll->stop();
        poll->deleteLater();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            const std::string text = action->isSeparator() ? "-" : ToGbk(action->text());
            shown->push_back(text);
            // Every entry is recorded even after a match, and a later entry with the same text
            // replaces the earlier choice.
            if (!pick.empty() && text == pick) {
                chosen = action;
            }
        }
        // When no entry matches, an empty pick included, the menu is closed with nothing chosen.
        if (chosen == nullptr) {
            menu->close();
        } else {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        }
    });
    poll->start(10);
}
