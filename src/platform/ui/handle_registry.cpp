/*
 * Keeps one process-wide map from handles to widgets under a mutex, so any thread can look a
 * handle up. RegisterWidget takes the next number from an ever-growing counter and erases the
 * entry when the widget is destroyed. QPointer turns a widget or container that goes earlier into
 * null.
 */
#include "platform/ui/handle_registry.h"

#include <QPointer>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/ui/qt_access.h"

namespace {

struct Entry {
    QPointer<QWidget> widget;
    QPointer<QWidget> container;
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<Handle, Entry> entries;
    Handle lastHandle = 0;
};

// Never destroyed: workers look up handles until the process ends.
Registry& Shared() {
    static Registry& registry = *std::make_unique<Registry>().release();
    return registry;
}

}  // namespace

Handle RegisterWidget(QWidget* widget, QWidget* container) {
    Registry& registry = Shared();
    std::lock_guard lock(registry.mutex);
    // Numbers start at 1, leaving 0 for none, and an erased entry's number is never given out
    // again.
    const Handle handle = ++registry.lastHandle;
    // Without a container, children go into the widget itself.
    registry.entries[handle] = Entry{widget, container != nullptr ? container : widget};
    QObject::connect(widget, &QObject::destroyed, [handle] {
        Registry& inner = Shared();
        std::lock_guard innerLock(inner.mutex);
        inner.entries.erase(handle);
    });
    return handle;
}

QWidget* ContainerOfHandle(Handle handle) {
    Registry& registry = Shared();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.entries.find(handle);
    // data() gives null once the container is gone, even while the entry remains.
    return found == registry.entries.end() ? nullptr : found->second.container.data();
}

QWidget* WidgetFromHandle(Handle handle) {
    Registry& registry = Shared();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.entries.find(handle);
    return found == registry.entries.end() ? nullptr : found->second.widget.data();
}

Handle HandleOfWidget(const QWidget* widget) {
    Registry& registry = Shared();
    std::lock_guard lock(registry.mutex);
    // Walks every live entry.
    for (const auto& [handle, entry] : registry.entries) {
        if (entry.widget == widget) {
            return handle;
        }
    }
    return 0;
}
