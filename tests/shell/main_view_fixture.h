#pragma once

#include "files/temp_home.h"
#include "globals/globals.h"
#include "shell/main_view.h"
#include "shell/update_page.h"
#include "shell/widget_probe.h"
#include "support/toolkit_test_env.h"

// Fresh globals and a temporary home (documents folder ~/Documents) per test; the window at its
// main-view size as start-up leaves it before the build.
class MainViewTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        // No version check leaves the machine. Written only when set, so no check thread of an
        // earlier test ever sees a write.
        if (!updatePageUrl.empty()) {
            updatePageUrl.clear();
        }
        StartHeadlessToolkit();
        ConstructGlobals();
    }

    void TearDown() override {
        EXPECT_TRUE(WaitForWorkers());
        CloseMainView();
        TempHomeTest::TearDown();
    }

    static void OpenMainWindow() {
        mainWindowHandle = CreateTopWindow(0, "Pelvane工具", {}, {}, 1200, 700, false);
        InitToolkit(0, true, {}, "", "", "微软雅黑", 13, 0, 5);
        mainWindow->BindHost(0, mainWindowHandle, {}, 0xFFFFFFFF);
        mainWindow->SetClientInsets(10, 9, -10, -11);
    }

    static void BuildMainView() {
        OpenMainWindow();
        BuildMainWindow();
    }

    // Removes the window and releases the globals.
    static void CloseMainView() {
        CloseTopWindow(mainWindowHandle, true);
        mainWindowHandle = 0;
        DestroyGlobals();
    }

    std::filesystem::path Documents() const { return home() / "Documents"; }

    // Whether the thumbnail's pointer-enters routine starts the hover timer and its
    // pointer-leaves routine stops it again.
    static bool HoverBound(const ImageBox& thumb) {
        if (!thumb.IsCreated()) {
            return false;
        }
        SendPointerEnter(thumb.GetHandle());
        const bool started = hoverTimer->Id() != 0;
        SendPointerLeave(thumb.GetHandle());
        const bool stopped = hoverTimer->Id() == 0;
        hoverTimer->Stop();
        return started && stopped;
    }

    // How many of the nine thumbnails have their hover pair bound.
    template <class Thumbs>
    static int BoundHoverCount(const Thumbs& thumbs) {
        int bound = 0;
        for (int k = 1; k <= 9; ++k) {
            bound += HoverBound(thumbs[k]) ? 1 : 0;
        }
        return bound;
    }
};
