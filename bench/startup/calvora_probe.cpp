// Calvora started exactly as main() starts it. Stamps its first main-window activation (the port
// question, answered No at once) and the moment its last dialog is created, then quits.
#include "bench/startup/stamps.h"

#include "app/mainwindow.h"
#include "app/startup.h"
#include "shell/qtdialogs.h"

#include <QApplication>
#include <QTimer>

namespace {

class AnsweringDialogs : public QtDialogs {
public:
    Answer confirm(QWidget* parent, const QString&, const QString&) override {
        Stamps::instance().record("active");
        auto* window = qobject_cast<MainWindow*>(parent);
        if (!window || window->dialogsCreated()) {
            Stamps::instance().record("dialogs");
            QTimer::singleShot(0, qApp, &QApplication::quit); // after the activation completes
        } else {
            QObject::connect(window, &MainWindow::allDialogsCreated, qApp, [] {
                Stamps::instance().record("dialogs");
                QTimer::singleShot(0, qApp, &QApplication::quit);
            });
        }
        return Answer::No;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    Stamps::instance().record("main");
    QApplication app(argc, argv);
    Stamps::instance().record("app");
    ShownStamp shown;
    app.installEventFilter(&shown);
    AnsweringDialogs dialogs;
    const int status = runCalvora(app, dialogs);
    Stamps::instance().print();
    return status;
}
