#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vesk View"));
    window.resize(1030, 500);
    window.show();
    return app.exec();
}
