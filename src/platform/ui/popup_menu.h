#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/bytes.h"
#include "platform/ui/colour.h"
#include "platform/ui/handle.h"

enum class MenuEntryKind { Item, Separator };

// A pop-up menu: items with 16 x 16 icons (PNG bytes) and separators. The menu colour paints the
// highlighted item. The chosen item's routine runs on the UI thread after the menu has closed.
class PopupMenu {
public:
    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Appends an entry; a separator takes no icon and no routine.
    void AddItem(std::string_view text, const Bytes& icon, MenuEntryKind kind, Routine routine);
    void SetColour(Argb colour);
    Argb Colour() const;

    int EntryCount() const;
    // Entries are 1-based.
    std::string EntryText(int entry) const;
    MenuEntryKind EntryKind(int entry) const;
    Bytes EntryIcon(int entry) const;

    // Shows the menu at the point (screen coordinates; the pointer when omitted), owned by the
    // window, and waits until it closes; then runs the chosen item's routine.
    void Show(Handle owner, std::optional<int> x = {}, std::optional<int> y = {});

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};
