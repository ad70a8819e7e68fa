#pragma once

#include <QDialog>
#include <QString>

// The message box: like the main window frameless, with the toolkit's own caption (title and
// close), the text above a row of buttons, each carrying its id. The answer is the id of the
// pressed button, or 1 when the box is closed otherwise.
class MessageDialog : public QDialog {
public:
    static constexpr int kClosedAnswer = 1;

    MessageDialog(QWidget* owner, const QString& text, int buttonSet, const QString& title,
                  int icon, int defaultButton);

    int Answer() const { return answer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int answer_ = kClosedAnswer;
};
