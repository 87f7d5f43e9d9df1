// The floor: a bare Qt main window started the same way, ending at its first activation.
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(634, 396);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [&](QWindow* now) {
        if (now && now == window.windowHandle())
            QTimer::singleShot(0, qApp, &QApplication::quit);
    });
    window.show();
    return app.exec();
}
