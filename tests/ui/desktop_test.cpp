/*
 * Tests the platform's desktop helpers against a live Qt application: clipboard text given as GBK
 * bytes, OpenUrl with and without a handler installed through SetOpenUrlHandler, and the Edit
 * control reading back what its widget holds. The Edit cases write straight into the underlying
 * QLineEdit or QPlainTextEdit, found through WidgetFromHandle, and then read through Edit. This
 * checks the conversion from the widget's Unicode to GBK and the flag that reports whether that
 * conversion lost characters.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "platform/ui/desktop.h"
#include "platform/ui/edit.h"
#include "platform/ui/qt_access.h"
#include "ui_test_support.h"

namespace {

// The text goes in as GBK bytes and must come out of the system clipboard as the same Unicode.
// Setting an empty string leaves the clipboard reading as a null QString.
TEST(Desktop, ClipboardTakesTheTextAsPlainTextAndAnEmptyTextEmptiesIt) {
    SetClipboardText(Gbk(u"https://img.example/商品.jpg"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"https://img.example/商品.jpg"_qs);
    SetClipboardText("");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST(Desktop, OpenUrlHandsTargetsToTheSeam) {
    std::vector<std::string> opened;
    // The handler records each target instead of handing it to the desktop. It is reset to nullptr
    // before the check, so later tests see OpenUrl without the seam.
    SetOpenUrlHandler([&](std::string_view target) { opened.emplace_back(target); });
    EXPECT_TRUE(OpenUrl("https://example.com/download"));
    // A GBK folder path with a trailing backslash reaches the handler unchanged, and OpenUrl
    // reports true even though no such folder need exist.
    EXPECT_TRUE(OpenUrl(Gbk(u"D:\\Pv\\单条\\abc\\7\\")));
    SetOpenUrlHandler(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/download",
                                                Gbk(u"D:\\Pv\\单条\\abc\\7\\")}));
}

// Without the seam nothing is handed to the desktop but web addresses and existing folders.
TEST(Desktop, OpenUrlRefusesWhatIsNeitherAWebAddressNorAFolder) {
    // The entries are an empty string, schemes other than a web address, a folder that does not
    // exist, and a path that climbs from the home folder with ".." to a file.
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "smb://host/share",
        "D:\\Pv\\does-not-exist",
        QDir::homePath().toStdString() + "/../../etc/passwd",
    };
    for (const std::string& target : refused) {
        EXPECT_FALSE(OpenUrl(target)) << target;
    }
}

TEST(Edit, SingleAndMultiLineTextRoundTrip) {
    TestWindow window;
    Edit line;
    // The last argument is the initial text, which reads back without any SetText.
    line.Create(window.handle, 10, 40, 200, 25, "D:\\Pv");
    EXPECT_EQ(line.Text(), "D:\\Pv");
    Edit box;
    box.Create(
        window.handle, 10, 80, 370, 150, "",
        {.multiLine = true, .horizontalScroll = true, .verticalScroll = true, .wordWrap = false});
    box.SetText(Gbk(u"第一行\n第二行"));
    EXPECT_EQ(box.Text(), Gbk(u"第一行\n第二行"));
}

// What the user typed, as GBK, and whether that text still names what the box shows.
TEST(Edit, CheckedTextTellsWhetherGbkHoldsTheText) {
    TestWindow window;
    Edit line;
    line.Create(window.handle, 10, 40, 200, 25);
    Edit box;
    box.Create(window.handle, 10, 80, 370, 150, "", {.multiLine = true});
    struct Case {
        const char16_t* typed;
        const char16_t* text;  // as GBK holds it
        bool exact;
    };
    const Case cases[] = {
        {u"D:\\Pv", u"D:\\Pv", true},     {u"D:\\相册\n€", u"D:\\相册\n€", true},
        {u"a?b", u"a?b", true},           {u"~/Fotos-Søren", u"~/Fotos-S?ren", false},
        {u"~/相册🌸", u"~/相册??", false},
    };
    // qobject_cast gives null if the handle names a widget of another class, and the ASSERT stops
    // the test before anything is written to it.
    auto* lineWidget = qobject_cast<QLineEdit*>(WidgetFromHandle(line.GetHandle()));
    auto* boxWidget = qobject_cast<QPlainTextEdit*>(WidgetFromHandle(box.GetHandle()));
    ASSERT_TRUE(lineWidget != nullptr && boxWidget != nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        const QString typed = QString::fromUtf16(c.typed);
        // A QLineEdit holds one line, so newlines become spaces before the text is set, and the
        // expected line text gets the same replacement.
        lineWidget->setText(QString(typed).replace(u'\n', u' '));
        boxWidget->setPlainText(typed);

        const EditText fromBox = box.CheckedText();
        EXPECT_EQ(fromBox.text, Gbk(c.text));
        EXPECT_EQ(fromBox.exact, c.exact);
        // CheckedText's text must equal what Text returns, so the exact flag is the only thing it
        // adds.
        EXPECT_EQ(fromBox.text, box.Text());
        const EditText fromLine = line.CheckedText();
        EXPECT_EQ(fromLine.text,
                  Gbk(QString::fromUtf16(c.text).replace(u'\n', u' ').toStdU16String()));
        EXPECT_EQ(fromLine.exact, c.exact);
    }
}

}  // namespace
