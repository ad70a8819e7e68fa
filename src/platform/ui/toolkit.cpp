/*
 * Creates the single QApplication and starts the dispatcher. It then serves top-level windows: it
 * creates and centres them, registers them as handles, and runs a loop until one is destroyed. The
 * default font is set on the application, and module loading does nothing.
 */
#include "platform/ui/toolkit.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/ui/default_font.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/handle_registry.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/top_window.h"

bool InitToolkitModule() {
    if (QApplication::instance() == nullptr) {
        // These are static because QApplication keeps the argc and argv it is given for its whole
        // life.
        static int argc = 1;
        static char name[] = "pelvane";
        static char* argv[] = {name, nullptr};
        // Kept for the whole process: global controls are released at exit and must still find
        // the application object.
        static QApplication* const app = std::make_unique<QApplication>(argc, argv).release();
        // Without this, Qt would quit the application when its last window closes.
        app->setQuitOnLastWindowClosed(false);
    }
    StartGuiDispatcher();
    return true;
}

ModuleBase LoadModuleFromMemory(const Bytes&) {
    // Any non-zero base reads as success.
    return 1;
}

void FreeModuleFromMemory(ModuleBase) {}

Handle CreateTopWindow(Handle, std::string_view title, std::optional<int> x, std::optional<int> y,
                       int width, int height, bool) {
    return RunOnGui([&]() -> Handle {
        // A top-level widget owns itself: it deletes itself once closed.
        auto* window = new TopWindow(ToQString(title));
        window->resize(width, height);
        QRect area(0, 0, width, height);
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            area = screen->availableGeometry();
        }
        // Each missing coordinate is centred on the work area: an area of 1920 x 1040 at (0, 0)
        // with a width of 800 gives x = 560.
        window->move(x.value_or(area.x() + (area.width() - width) / 2),
                     y.value_or(area.y() + (area.height() - height) / 2));
        return RegisterWidget(window, window->Client());
    });
}

bool InitToolkit(ModuleBase, bool, const Bytes&, std::string_view, std::string_view,
                 std::string_view fontName, int fontSize, int fontStyle, int) {
    RunOnGui(
        [&] { QApplication::setFont(MakeFont(ToQString(fontName), fontSize, true, fontStyle)); });
    return true;
}

void RunMessageLoop(Handle window) {
    if (!OnGuiThread()) {
        // Another thread cannot run the UI event loop, so it polls every 50 ms whether the handle
        // still finds a widget.
        while (RunOnGui([window] { return WidgetFromHandle(window) != nullptr; })) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return;
    }
    QWidget* widget = WidgetFromHandle(window);
    if (widget == nullptr) {
        return;
    }
    QEventLoop loop;
    // The window deletes itself when closed, and its destroyed signal ends this nested loop.
    QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
}

void RunOnUiThread(const std::function<void()>& routine) {
    RunOnGuiVoid(routine);
}

bool IsUiThread() {
    return OnGuiThread();
}
