/*
 * Desktop services run on the UI thread: clipboard text, opening web links and folders, the
 * primary screen size and the global pointer position. A test seam can take over OpenUrl so that
 * nothing is opened.
 */
#include "platform/ui/desktop.h"

#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "platform/files/native_path.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/test_seam.h"

namespace {

TestSeam<OpenUrlHandler> handler;

QRect ScreenGeometry() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the rectangle is empty, so both sizes read 0.
    return screen != nullptr ? screen->geometry() : QRect();
}

}  // namespace

void SetOpenUrlHandler(OpenUrlHandler next) {
    handler.Set(std::move(next));
}

void SetClipboardText(std::string_view text) {
    RunOnGui([&] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(ToQString(text));
    });
}

bool OpenUrl(std::string_view target) {
    // When a handler is set, every target goes to it and counts as opened, with no checks.
    if (const OpenUrlHandler open = handler.Current()) {
        open(target);
        return true;
    }
    const QString text = ToQString(target).trimmed();
    const QUrl address(text, QUrl::StrictMode);
    // The scheme is compared in lower case, so HTTPS links pass as well.
    const QString scheme = address.scheme().toLower();
    QUrl toOpen;
    if (scheme == u"http"_qs || scheme == u"https"_qs) {
        toOpen = address;
    } else {
        // Only web addresses and existing folders: a text from outside must not make the desktop
        // run a file or another kind of link.
        const std::string native = NativePath(target);
        const QString path =
            QString::fromUtf8(native.data(), static_cast<qsizetype>(native.size()));
        // A path that is empty or not an existing directory gives false without reaching the
        // desktop.
        if (path.isEmpty() || !QFileInfo(path).isDir()) {
            return false;
        }
        toOpen = QUrl::fromLocalFile(QDir::cleanPath(path));
    }
    // Only the open itself runs on the UI thread; the checks above run on the caller's thread.
    return RunOnGui([&] { return QDesktopServices::openUrl(toOpen); });
}

int GetScreenWidth() {
    return RunOnGui([] { return ScreenGeometry().width(); });
}

int GetScreenHeight() {
    return RunOnGui([] { return ScreenGeometry().height(); });
}

int GetMouseX() {
    return RunOnGui([] { return QCursor::pos().x(); });
}

int GetMouseY() {
    return RunOnGui([] { return QCursor::pos().y(); });
}
