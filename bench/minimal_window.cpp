// The anchor of the start-up benchmark: a minimal Qt 6 program showing one 1200x700 window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1200, 700);
    window.show();
    return app.exec();
}
