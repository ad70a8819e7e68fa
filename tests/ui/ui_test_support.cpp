/*
 * Creates a shown top-level window for UI tests and converts test text to GBK; the widget is
 * reached through the handle and is deleted when the test window is destroyed.
 */
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QTest>

#include <optional>

#include "platform/text/charset.h"
#include "platform/ui/colour.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/toolkit.h"

std::string Gbk(std::u16string_view text) {
    return Utf16ToGbk(text);
}

TestWindow::TestWindow(int width, int height) {
    handle = CreateTopWindow(0, Gbk(u"测试窗口"), std::nullopt, std::nullopt, width, height, false);
    window.BindHost(0, handle, {}, ArgbFromColour(0xFFFFFF));
    window.SetClientInsets(10, 9, -10, -11);
    window.Show();
    // EXPECT rather than ASSERT, so a window that never gets exposed records a failure while
    // construction still finishes.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget()));
}

TestWindow::~TestWindow() {
    delete WidgetFromHandle(handle);
}

QWidget* TestWindow::Widget() const {
    return WidgetFromHandle(handle);
}
