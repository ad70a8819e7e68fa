/*
 * Shows a MessageDialog and returns the id of the pressed button, by one of three paths. If a test
 * answerer is set through SetMsgBoxAnswerer, it answers instead. On the GUI thread, a window-modal
 * dialog runs its own event loop through exec. From any other thread, the dialog is built and
 * shown on the GUI thread, and the caller blocks on a future until the dialog finishes or is
 * destroyed.
 */
#include "platform/ui/message_box.h"

#include <QPointer>

#include <future>
#include <memory>
#include <mutex>

#include "platform/ui/gui_thread.h"
#include "platform/ui/message_dialog.h"
#include "platform/ui/qt_access.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/test_seam.h"

namespace {

TestSeam<MsgBoxAnswerer> answerer;

}  // namespace

void SetMsgBoxAnswerer(MsgBoxAnswerer next) {
    answerer.Set(std::move(next));
}

int MsgBox(Handle owner, std::string_view text, int buttonSet, std::string_view title, int icon,
           int defaultButton) {
    // The answerer is copied into a local, so this call uses one function even if the seam changes
    // meanwhile.
    if (const MsgBoxAnswerer answer = answerer.Current()) {
        return answer(MsgBoxRequest{owner, std::string(text), buttonSet, std::string(title), icon,
                                    defaultButton, OnGuiThread()});
    }
    if (OnGuiThread()) {
        MessageDialog dialog(WidgetFromHandle(owner), ToQString(text), buttonSet, ToQString(title),
                             icon, defaultButton);
        dialog.setWindowModality(Qt::WindowModal);
        dialog.exec();
        return dialog.Answer();
    }
    // Asked for by a worker: a box that blocks no window; only this thread waits for it.
    auto answered = std::make_shared<std::promise<int>>();
    // Both finished and destroyed can fire for one dialog. The once_flag lets only the first one
    // set the promise, since a second set_value would throw.
    auto once = std::make_shared<std::once_flag>();
    std::future<int> answer = answered->get_future();
    RunOnGui([&] {
        // Deletes itself when closed, or goes with its owner window.
        auto* dialog = new MessageDialog(WidgetFromHandle(owner), ToQString(text), buttonSet,
                                         ToQString(title), icon, defaultButton);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::NonModal);
        // guard becomes null if the dialog is already gone when finished is handled, and
        // kClosedAnswer is used then.
        QPointer<MessageDialog> guard(dialog);
        QObject::connect(dialog, &QDialog::finished, [answered, once, guard] {
            const int id = guard ? guard->Answer() : MessageDialog::kClosedAnswer;
            std::call_once(*once, [&] { answered->set_value(id); });
        });
        QObject::connect(dialog, &QObject::destroyed, [answered, once] {
            std::call_once(*once, [&] { answered->set_value(MessageDialog::kClosedAnswer); });
        });
        dialog->show();
    });
    // Blocks this thread until one of the two handlers sets the value.
    return answer.get();
}
