#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <optional>
#include <string>

#include "globals/globals.h"
#include "platform/net/tls_trust.h"
#include "platform/text/charset.h"
#include "platform/ui/colour.h"
#include "platform/ui/desktop.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/toolkit.h"
#include "support/standin_server.h"
#include "support/test_authority.h"
#include "support/toolkit_test_env.h"

// The lists, thumbnails and save folder box that the loaders and exports read and fill, on a
// shown main window, and a stand-in image server over TLS. Texts are made GBK explicitly: this
// code compiles with UTF-8 narrow literals.
class MediaListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstructGlobals();
        mainWindowHandle = CreateTopWindow(0, Utf16ToGbk(u"Pelvane工具"), std::nullopt,
                                           std::nullopt, 1200, 700, false);
        ASSERT_NE(mainWindowHandle, 0);
        mainWindow->BindHost(0, mainWindowHandle, {}, ArgbFromColour(0xFFFFFF));
        for (ListView* list : {&searchResultsList(), &goodsList()}) {
            ASSERT_NE(list->Create(mainWindowHandle, 10, 10, 500, 300), 0);
            for (int column = 1; column <= 5; ++column) {
                list->InsertColumn("c" + std::to_string(column), column <= 4 ? 80 : 0);
            }
        }
        for (ListView* list : {&searchImageUrlList(), &goodsImageUrlList()}) {
            ASSERT_NE(list->Create(mainWindowHandle, 10, 320, 300, 200), 0);
            list->InsertColumn("url", 250);
        }
        for (int k = 1; k <= 9; ++k) {
            ASSERT_NE(homeThumbs[k].Create(mainWindowHandle, 600 + k * 10, 10, 120, 120), 0);
            ASSERT_NE(searchThumbs[k].Create(mainWindowHandle, 600 + k * 10, 200, 120, 120), 0);
        }
        ASSERT_NE(savePathEdit->Create(mainWindowHandle, 10, 600, 300, 24), 0);
        mainWindow->Show();
        extraCaFile = standin::SharedCaFile();
    }

    void TearDown() override {
        EXPECT_TRUE(WaitForWorkers());
        SetMsgBoxAnswerer({});
        SetOpenUrlHandler({});
        if (QWidget* window = WidgetFromHandle(mainWindowHandle)) {
            window->close();
        }
        DestroyGlobals();
        mainWindowHandle = 0;
    }

    // Appends a row of five cells to an item list; cells are GBK.
    static void AppendRow(ListView& list, const std::string& rowNumber, int titleColumn,
                          const std::string& title, const std::string& imageUrlsJson) {
        const int row = list.InsertItem();
        list.SetItemText(row, 1, rowNumber);
        list.SetItemText(row, titleColumn, title);
        list.SetItemText(row, 5, imageUrlsJson);
    }

    // A right-button press over the row, as the user opens the row's menu: the row becomes
    // current. Row 0 presses below the last row, which leaves none.
    static void PressRow(const ListView& list, int row) {
        auto* view = dynamic_cast<QTreeWidget*>(WidgetFromHandle(list.GetHandle()));
        ASSERT_NE(view, nullptr);
        QPoint at(20, 280);
        if (row > 0) {
            at = view->visualItemRect(view->topLevelItem(row - 1)).center();
        }
        QTest::mousePress(view->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, at);
        ASSERT_EQ(list.CurrentItem(), row);
    }

    standin::Server server_;
};
