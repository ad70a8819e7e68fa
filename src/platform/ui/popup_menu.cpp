/*
 * Keeps a menu's entries and highlight colour behind a mutex, so entries can be added and read
 * from any thread. Show copies them under the lock, builds and runs a QMenu on the UI thread, and
 * maps the picked action back to its entry. Once the menu has closed, it runs that entry's routine
 * on the UI thread. Readers use 1-based positions, while the vector is 0-based.
 */
#include "platform/ui/popup_menu.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include <mutex>
#include <vector>

#include "platform/ui/gui_thread.h"
#include "platform/ui/image_box_widget.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/qt_text.h"

namespace {

// One menu entry as stored; a separator keeps its text, but AddItem clears its icon and routine.
struct Entry {
    std::string text;
    Bytes icon;
    MenuEntryKind kind = MenuEntryKind::Item;
    Routine routine;
};

// Only the selected item's background varies, written as #AARRGGBB, so the default 0xFF3399FF
// gives #ff3399ff.
QString MenuStyle(Argb colour) {
    const QString highlight = ToQColor(colour).name(QColor::HexArgb);
    return u"QMenu { background: #ffffff; border: 1px solid #c8c8c8; padding: 3px 0px; }"
           u"QMenu::item { padding: 5px 24px 5px 30px; background: transparent; color: #000000; }"
           u"QMenu::item:selected { background: "_qs +
           highlight +
           u"; color: #ffffff; }"
           u"QMenu::icon { padding-left: 8px; }"
           u"QMenu::separator { height: 1px; background: #d8d8d8; margin: 3px 6px; }"_qs;
}

}  // namespace

struct PopupMenu::Impl {
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    Argb colour = 0xFF3399FF;

    // With three entries, 3 gives entries[2], and 0 or 4 give null.
    const Entry* At(int entry) const {
        return entry >= 1 && entry <= static_cast<int>(entries.size())
                   ? &entries[static_cast<std::size_t>(entry - 1)]
                   : nullptr;
    }
};

PopupMenu::PopupMenu() : impl_(std::make_shared<Impl>()) {}
PopupMenu::~PopupMenu() = default;

void PopupMenu::AddItem(std::string_view text, const Bytes& icon, MenuEntryKind kind,
                        Routine routine) {
    std::lock_guard lock(impl_->mutex);
    Entry entry{std::string(text), icon, kind, std::move(routine)};
    if (kind == MenuEntryKind::Separator) {
        entry.icon.clear();
        entry.routine = nullptr;
    }
    impl_->entries.push_back(std::move(entry));
}

void PopupMenu::SetColour(Argb colour) {
    std::lock_guard lock(impl_->mutex);
    impl_->colour = colour;
}

Argb PopupMenu::Colour() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->colour;
}

int PopupMenu::EntryCount() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->entries.size());
}

std::string PopupMenu::EntryText(int entry) const {
    std::lock_guard lock(impl_->mutex);
    const Entry* found = impl_->At(entry);
    return found != nullptr ? found->text : std::string();
}

MenuEntryKind PopupMenu::EntryKind(int entry) const {
    std::lock_guard lock(impl_->mutex);
    const Entry* found = impl_->At(entry);
    return found != nullptr ? found->kind : MenuEntryKind::Item;
}

Bytes PopupMenu::EntryIcon(int entry) const {
    std::lock_guard lock(impl_->mutex);
    const Entry* found = impl_->At(entry);
    return found != nullptr ? found->icon : Bytes();
}

void PopupMenu::Show(Handle owner, std::optional<int> x, std::optional<int> y) {
    // Copies taken under the lock let the menu run without holding it, so entries added during the
    // show do not change this menu.
    std::vector<Entry> entries;
    Argb colour = 0;
    {
        std::lock_guard lock(impl_->mutex);
        entries = impl_->entries;
        colour = impl_->colour;
    }
    Routine chosen = RunOnGui([&]() -> Routine {
        QMenu menu(WidgetFromHandle(owner));
        menu.setStyleSheet(MenuStyle(colour));
        // Kept parallel to entries, separators included, so the index of the picked action is the
        // index of its entry.
        std::vector<QAction*> actions;
        for (const Entry& entry : entries) {
            if (entry.kind == MenuEntryKind::Separator) {
                actions.push_back(menu.addSeparator());
                continue;
            }
            QIcon icon;
            // An icon that does not decode leaves the item without one.
            if (const QImage picture = DecodeImage(entry.icon); !picture.isNull()) {
                icon = QIcon(QPixmap::fromImage(picture));
            }
            actions.push_back(menu.addAction(icon, ToQString(entry.text)));
        }
        const QPoint pointer = QCursor::pos();
        // Each coordinate falls back to the pointer on its own: x = 100 with no y opens at (100,
        // pointer y). exec blocks until the menu closes and gives null when nothing was picked.
        const QAction* picked = menu.exec(QPoint(x.value_or(pointer.x()), y.value_or(pointer.y())));
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (picked != nullptr && actions[i] == picked) {
                return entries[i].routine;
            }
        }
        return nullptr;
    });
    // After the menu has closed.
    if (chosen) {
        // A separator's routine is empty, so nothing runs for it.
        RunOnGui(chosen);
    }
}
