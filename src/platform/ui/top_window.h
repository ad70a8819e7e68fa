#pragma once

#include <QMargins>
#include <QWidget>

class CaptionBar;

// The frameless top-level window: white, its own caption above a client area placed by the
// client insets, opacity fades on show and close. It deletes itself once closed.
class TopWindow : public QWidget {
public:
    explicit TopWindow(const QString& title);

    QWidget* Client() const { return client_; }
    CaptionBar* Caption() const { return caption_; }

    // left, top, right, bottom: the client runs from (left, top) to (width + right,
    // height + bottom).
    void SetClientInsets(const QMargins& insets);
    void SetBackground(const QColor& colour);
    void ShowAnimated(bool fade);
    void SetCloseFade(bool fade) { closeFade_ = fade; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayOut();

    QWidget* client_;
    CaptionBar* caption_;
    QMargins insets_;
    bool closeFade_ = false;
    bool fadedOut_ = false;
};

// Whether the platform can change a window's opacity (the offscreen one cannot).
bool WindowOpacitySupported();
