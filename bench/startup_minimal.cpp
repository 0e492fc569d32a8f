// The yardstick for the client's start-up: the smallest Qt Widgets program that puts a window
// on the screen, a label in a 600 x 600 window (the size of the client's login window).
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Hello"));
    label.setAlignment(Qt::AlignCenter);
    label.resize(600, 600);
    label.show();
    return app.exec();
}
