#include "platform/ui/handle_registry.h"

#include <QPointer>

#include <mutex>
#include <unordered_map>

#include "platform/ui/qt_access.h"

namespace {

struct Entry {
    QPointer<QWidget> widget;
    QPointer<QWidget> container;
};

std::mutex registryMutex;
std::unordered_map<Handle, Entry> entries;
Handle lastHandle = 0;

}  // namespace

Handle RegisterWidget(QWidget* widget, QWidget* container) {
    std::lock_guard lock(registryMutex);
    const Handle handle = ++lastHandle;
    entries[handle] = Entry{widget, container != nullptr ? container : widget};
    QObject::connect(widget, &QObject::destroyed, [handle] {
        std::lock_guard inner(registryMutex);
        entries.erase(handle);
    });
    return handle;
}

QWidget* ContainerOfHandle(Handle handle) {
    std::lock_guard lock(registryMutex);
    const auto found = entries.find(handle);
    return found == entries.end() ? nullptr : found->second.container.data();
}

QWidget* WidgetFromHandle(Handle handle) {
    std::lock_guard lock(registryMutex);
    const auto found = entries.find(handle);
    return found == entries.end() ? nullptr : found->second.widget.data();
}

Handle HandleOfWidget(const QWidget* widget) {
    std::lock_guard lock(registryMutex);
    for (const auto& [handle, entry] : entries) {
        if (entry.widget == widget) {
            return handle;
        }
    }
    return 0;
}
