/*
 * Tests MsgBox and BrowseForFolder in two ways. First, answerer functions take the place of the
 * dialogs and see each request. Second, the real MessageDialog and QFileDialog are driven by
 * QTimer callbacks that run while the call waits. Timers are needed because both calls return only
 * once answered, so the test reaches the open dialog through QApplication's top-level or active
 * modal widgets. On the UI thread MsgBox returns the chosen answer; from a worker the dialog is
 * not modal, and only the worker waits.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/folder_picker.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/qt_access.h"
#include "ui_test_support.h"

namespace {

// Returns the first visible MessageDialog among the top-level widgets, or null. Dialogs left
// hidden by earlier cases are skipped.
MessageDialog* OpenDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<MessageDialog*>(widget); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

std::vector<QPushButton*> Buttons(QWidget* dialog) {
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        buttons.push_back(button);
    }
    return buttons;
}

// The recorded fields confirm the argument order: owner, text, button set, title, an unrecorded 0,
// then the default button. The answerer's return value becomes MsgBox's result, and onUiThread is
// true because the test itself runs on the UI thread.
TEST(MsgBox, AnswererSeesTheRequestAndGivesTheAnswer) {
    std::vector<MsgBoxRequest> asked;
    SetMsgBoxAnswerer([&](const MsgBoxRequest& request) {
        asked.push_back(request);
        return 0;
    });
    EXPECT_EQ(MsgBox(7, Gbk(u"您未选择路径，将默认为[ D:\\Pv ]"), 1, Gbk(u"警告"), 0, 48), 0);
    // Clearing the answerer makes later tests show the real dialog.
    SetMsgBoxAnswerer(nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].owner, 7);
    EXPECT_EQ(asked[0].text, Gbk(u"您未选择路径，将默认为[ D:\\Pv ]"));
    EXPECT_EQ(asked[0].buttonSet, 1);
    EXPECT_EQ(asked[0].title, Gbk(u"警告"));
    EXPECT_EQ(asked[0].defaultButton, 48);
    EXPECT_TRUE(asked[0].onUiThread);
}

TEST(MsgBox, FolderAnswererStandsInForThePicker) {
    std::string instruction;
    // The answerer receives the instruction text, and the path it returns becomes
    // BrowseForFolder's result.
    SetFolderAnswerer([&](std::string_view asked) {
        instruction = std::string(asked);
        return std::string("/tmp/chosen");
    });
    EXPECT_EQ(BrowseForFolder(Gbk(u"选择下载保存路径...")), "/tmp/chosen");
    SetFolderAnswerer(nullptr);
    EXPECT_EQ(instruction, Gbk(u"选择下载保存路径..."));
}

// The real picker: a folder that no program path names exactly (GBK cannot hold its name, or its
// "\" reads as a separator) comes back as no folder, never as a path to another folder.
TEST(MsgBox, PickerGivesNoFolderForAPathNoProgramPathNames) {
    const std::filesystem::path base =
        std::filesystem::path(QDir::homePath().toStdString()) / "picker";
    struct Case {
        const char16_t* name;
        bool named;
    };
    // Names marked false hold a character GBK lacks ("ø" or an emoji) or a backslash, which
    // program paths read as a separator.
    const Case cases[] = {
        {u"相册", true}, {u"Fotos-Søren", false}, {u"相册🌸", false}, {u"pics\\2024", false}};
    for (const Case& c : cases) {
        const std::filesystem::path folder = base / std::u16string(c.name);
        SCOPED_TRACE(folder.string());
        std::filesystem::create_directories(folder);
        // The timer polls every 10 ms because BrowseForFolder blocks while the picker is open.
        // Once a QFileDialog is the active modal widget, the timer stops itself, points the dialog
        // at the folder and presses Return to accept it.
        QTimer chooser;
        chooser.setInterval(10);
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                chooser.stop();
                dialog->setDirectory(QString::fromStdU16String(folder.u16string()));
                QTest::keyClick(dialog, Qt::Key_Return);
            }
        });
        chooser.start();

        const std::string chosen = BrowseForFolder(Gbk(u"选择下载保存路径..."));

        // A nameable folder comes back as its exact GBK path; any other folder comes back as an
        // empty string.
        EXPECT_EQ(chosen, c.named ? Gbk(folder.u16string()) : "");
    }
    std::filesystem::remove_all(base);
}

// On the UI thread: the two buttons, the focus of the default id, and the answers.
TEST(MsgBox, ButtonsFocusAndAnswersOnTheUiThread) {
    TestWindow window;
    enum class Act { PressOk, PressCancel, Close };
    struct Case {
        int defaultButton;
        Act act;
        const char16_t* focused;  // null: no button has the focus
        int answer;
    };
    // Default id 1 focuses the cancel caption and id 0 the confirm caption, while 48 focuses no
    // button. Confirming answers 0, and both cancelling and closing answer 1.
    const Case cases[] = {
        {1, Act::PressOk, u"取消", 0},
        {0, Act::PressCancel, u"确认", 1},
        {48, Act::Close, nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultButton);
        QStringList captions;
        QString focused;
        // Runs 50 ms later, inside MsgBox's wait. A failed ASSERT here only returns from the
        // lambda, and the empty captions then fail the checks below.
        QTimer::singleShot(50, [&] {
            MessageDialog* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            for (QPushButton* button : Buttons(dialog)) {
                captions << button->text();
                if (dialog->focusWidget() == button) {
                    focused = button->text();
                }
            }
            if (c.act == Act::Close) {
                dialog->close();
                return;
            }
            const QString press = c.act == Act::PressOk ? u"确认"_qs : u"取消"_qs;
            for (QPushButton* button : Buttons(dialog)) {
                if (button->text() == press) {
                    button->click();
                }
            }
        });
        EXPECT_EQ(MsgBox(window.handle, Gbk(u"导出成功.是否打开文件夹查看！"), 1, Gbk(u"成功"), 0,
                         c.defaultButton),
                  c.answer);
        // Both buttons appear for button set 1, confirm first, whatever the default.
        EXPECT_EQ(captions, (QStringList{u"确认"_qs, u"取消"_qs}));
        EXPECT_EQ(focused, c.focused != nullptr ? QString::fromUtf16(c.focused) : QString());
    }
}

// From a worker: the box blocks no window, the UI thread goes on, the worker waits for the answer.
TEST(MsgBox, FromAWorkerLeavesTheWindowUsable) {
    TestWindow window;
    Button button;
    // Clicks on this button show whether the window still takes input while the worker's box is
    // open.
    button.Create(window.handle, 10, 40, 80, 30, "x");
    int clicks = 0;
    button.OnClick([&] { ++clicks; });

    std::atomic<bool> answered{false};
    std::promise<int> answer;
    std::thread worker([&] {
        answer.set_value(MsgBox(window.handle, Gbk(u"提示"), 1, Gbk(u"提示"), 0, 1));
        answered = true;
    });
    // The worker opens the box at its own pace, so the test polls for it, for up to 60 seconds.
    ASSERT_TRUE(QTest::qWaitFor([] { return OpenDialog() != nullptr; }, 60'000));
    MessageDialog* dialog = OpenDialog();
    // The box is not modal and no modal widget is active, so the click below reaches the window's
    // button.
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::mouseClick(WidgetFromHandle(button.GetHandle()), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    QTest::qWait(50);
    // After 50 ms the worker is still blocked inside MsgBox, because nothing has been answered
    // yet.
    EXPECT_FALSE(answered);
    // Pressing cancel should end the worker's wait with answer 1, as in the UI-thread cases.
    for (QPushButton* choice : Buttons(dialog)) {
        if (choice->text() == u"取消"_qs) {
            choice->click();
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.load(); }, 60'000));
    worker.join();
    EXPECT_EQ(answer.get_future().get(), 1);
}

}  // namespace
