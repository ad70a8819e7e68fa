#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/handle.h"
#include "platform/ui/window.h"

// These tests include Qt, so they compile with UTF-8 narrow literals; program texts are made GBK
// explicitly.
std::string Gbk(std::u16string_view text);

// A shown top-level window with the client insets the program uses.
struct TestWindow {
    TestWindow(int width = 600, int height = 400);
    ~TestWindow();
    QWidget* Widget() const;

    Handle handle = 0;
    Window window;
};
