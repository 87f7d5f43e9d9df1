// The floor: a bare Qt main window that shows one label, started the same way, ending at its
// first activation (the moment a queued activation handler would run).
#include "bench/startup/stamps.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>

int main(int argc, char* argv[]) {
    Stamps::instance().record("main");
    QApplication app(argc, argv);
    Stamps::instance().record("app");
    ShownStamp shown;
    app.installEventFilter(&shown);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Versão 5.1"), &window));
    window.resize(634, 396);
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [&](QWindow* now) {
        if (now && now == window.windowHandle()) {
            QMetaObject::invokeMethod(
                &window,
                [] {
                    Stamps::instance().record("active");
                    QApplication::quit();
                },
                Qt::QueuedConnection);
        }
    });
    window.show();
    const int status = app.exec();
    Stamps::instance().print();
    return status;
}
