#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPoint>
#include <QWidget>

// One of the caption's buttons, drawn as a line (minimise) or a cross (close).
class CaptionButton : public QAbstractButton {
public:
    enum class Kind { Minimise, Close };
    CaptionButton(Kind kind, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Kind kind_;
    bool hovered_ = false;
};

// The window's own caption: its title, minimise and close buttons; dragging it moves the window.
class CaptionBar : public QWidget {
public:
    static constexpr int kHeight = 30;
    explicit CaptionBar(QWidget* window);

    void SetTitle(const QString& title);
    QString Title() const;
    void SetMinimiseShown(bool shown);
    QAbstractButton* CloseButton() const { return close_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    CaptionButton* minimise_;
    CaptionButton* close_;
    bool dragging_ = false;
    QPoint dragOffset_;
};
