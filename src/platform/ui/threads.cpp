#include "platform/ui/threads.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/ui/gui_thread.h"

bool StartThread(Routine routine) {
    try {
        std::thread(std::move(routine)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void Delay(int milliseconds) {
    if (OnGuiThread() && QCoreApplication::instance() != nullptr) {
        QEventLoop loop;
        QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
        loop.exec();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, milliseconds)));
}
