#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <optional>

#include "platform/text/charset.h"
#include "platform/ui/colour.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/toolkit.h"

namespace {

// A temporary home and runtime folder, then the toolkit, once for the whole test program.
class UiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_.emplace();
        ASSERT_TRUE(home_->isValid());
        const QByteArray home = QFile::encodeName(home_->path());
        const QByteArray runtime = home + "/runtime";
        QDir().mkpath(QString::fromUtf8(runtime));
        QFile::setPermissions(QString::fromUtf8(runtime),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setenv("HOME", home.constData(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ASSERT_TRUE(InitToolkitModule());
        ASSERT_TRUE(
            InitToolkit(LoadModuleFromMemory({}), true, {}, "", "", Gbk(u"微软雅黑"), 13, 0, 5));
    }

private:
    std::optional<QTemporaryDir> home_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new UiEnvironment);

}  // namespace

std::string Gbk(std::u16string_view text) {
    return Utf16ToGbk(text);
}

TestWindow::TestWindow(int width, int height) {
    handle = CreateTopWindow(0, Gbk(u"测试窗口"), std::nullopt, std::nullopt, width, height, false);
    window.BindHost(0, handle, {}, ArgbFromColour(0xFFFFFF));
    window.SetClientInsets(10, 9, -10, -11);
    window.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Widget()));
}

TestWindow::~TestWindow() {
    delete WidgetFromHandle(handle);
}

QWidget* TestWindow::Widget() const {
    return WidgetFromHandle(handle);
}
