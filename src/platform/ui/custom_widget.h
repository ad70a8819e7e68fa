#pragma once

#include <QWidget>

// The native side of a custom control: shows the picture of its last paint and hands paint
// requests and pointer moves to the control's class handler.
class CustomWidget : public QWidget {
public:
    explicit CustomWidget(QWidget* parent);
    ~CustomWidget() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
