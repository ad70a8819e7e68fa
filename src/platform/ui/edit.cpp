/*
 * Builds and drives an editable text box. Create has ControlAccess::CreateNative make a container,
 * and MakeEdit puts either a single-line QLineEdit or a multi-line QPlainTextEdit in it, as
 * options.multiLine chooses. Text, CheckedText and SetText run on the GUI thread through RunOnGui
 * and check which of the two widget kinds the control holds, so the same calls serve both. Texts
 * pass between GBK std::string and QString through ToQString and FromQString.
 */
#include "platform/ui/edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextOption>

#include "platform/ui/control_impl.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/qt_text.h"

namespace {

// 1 centres and 2 right-aligns; any other value, such as 3 or -1, gives left.
Qt::Alignment EditAlignment(int align) {
    return align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

QWidget* MakeEdit(QWidget* container, std::string_view text, const EditOptions& options) {
    // Only the Text role takes options.textColour; the other roles keep the container's colours.
    const QPalette palette = WithColour(container->palette(), options.textColour, {QPalette::Text});
    if (!options.multiLine) {
        auto* line = new QLineEdit(container);  // owned by its parent
        line->setText(ToQString(text));
        // Vertical centring keeps a single line at mid-height in a box taller than one line.
        line->setAlignment(EditAlignment(options.align) | Qt::AlignVCenter);
        line->setPalette(palette);
        // A text longer than the box then shows its start, not its end.
        line->setCursorPosition(0);
        return line;
    }
    auto* box = new QPlainTextEdit(container);  // owned by its parent
    // Only the multi-line box reads wordWrap and the scroll options.
    box->setLineWrapMode(options.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(options.horizontalScroll ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(options.verticalScroll ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
    // The plain text box aligns through its document's default text option, which is read, changed
    // and written back.
    QTextOption layout = box->document()->defaultTextOption();
    layout.setAlignment(EditAlignment(options.align));
    box->document()->setDefaultTextOption(layout);
    box->setPalette(palette);
    box->setPlainText(ToQString(text));
    return box;
}

// The GUI thread only.
QString WidgetText(const Edit& edit) {
    // A control that holds neither widget kind gives an empty text.
    if (const auto* line = ControlAccess::WidgetAs<QLineEdit>(edit)) {
        return line->text();
    }
    if (const auto* box = ControlAccess::WidgetAs<QPlainTextEdit>(edit)) {
        return box->toPlainText();
    }
    return {};
}

}  // namespace

Handle Edit::Create(Handle parent, int x, int y, int width, int height, std::string_view text,
                    const EditOptions& options) {
    return ControlAccess::CreateNative(
        *this, parent, QRect(x, y, width, height), options.visible, true,
        [&](QWidget* container) { return MakeEdit(container, text, options); });
}

std::string Edit::Text() const {
    return RunOnGui([this] { return FromQString(WidgetText(*this)); });
}

// One read gives both the GBK text and FitsGbk, so an edit between two reads cannot make exact
// describe another text.
EditText Edit::CheckedText() const {
    return RunOnGui([this] {
        const QString text = WidgetText(*this);
        return EditText{FromQString(text), FitsGbk(text)};
    });
}

void Edit::SetText(std::string_view text) {
    // text can be captured by reference because RunOnGui returns only after the lambda has run.
    RunOnGui([&] {
        if (auto* line = ControlAccess::WidgetAs<QLineEdit>(*this)) {
            line->setText(ToQString(text));
            line->setCursorPosition(0);
        } else if (auto* box = ControlAccess::WidgetAs<QPlainTextEdit>(*this)) {
            box->setPlainText(ToQString(text));
        }
    });
}
