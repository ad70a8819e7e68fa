#pragma once

#include <string>
#include <vector>

#include "platform/ui/handle.h"

// List clicks, the clipboard and pop-up menus as the user meets them. Call on the UI thread.

// A press and release of the button over the list's row; row 0 means below the last row.
void ClickListRow(Handle list, int row, bool rightButton = false);

// The clipboard's plain text, as GBK.
std::string ClipboardText();

// Answers the next pop-up menu once it is open: its entry texts (GBK, "-" for a separator) go
// to shown, then the entry whose text is pick is clicked, or the menu is closed when pick is
// empty. Gives up after a few seconds.
void AnswerNextPopupMenu(std::string pick, std::vector<std::string>* shown);
