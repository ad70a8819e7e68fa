#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/handle.h"

inline constexpr int kMsgBoxButtonsOk = 0;        // "确认" (id 0)
inline constexpr int kMsgBoxButtonsOkCancel = 1;  // "确认" (id 0), "取消" (id 1)
inline constexpr int kMsgBoxIdOk = 0;
inline constexpr int kMsgBoxIdCancel = 1;

// The message box: texts are GBK. Returns the id of the pressed button; closing the box otherwise
// gives 1. The default-button id takes the focus (an id no button has: no button has it). On the
// UI thread the box is modal to the owner window; from another thread it leaves every window
// usable and the calling thread waits for the answer.
int MsgBox(Handle owner, std::string_view text, int buttonSet, std::string_view title, int icon,
           int defaultButton);

// What a box asked for, given to a test's answerer.
struct MsgBoxRequest {
    Handle owner = 0;
    std::string text;
    int buttonSet = 0;
    std::string title;
    int icon = 0;
    int defaultButton = 0;
    bool onUiThread = false;
};

// Test seam: while set, MsgBox shows nothing and returns what the answerer gives (the answerer
// runs on the calling thread). An empty function restores the real box.
using MsgBoxAnswerer = std::function<int(const MsgBoxRequest&)>;
void SetMsgBoxAnswerer(MsgBoxAnswerer answerer);
