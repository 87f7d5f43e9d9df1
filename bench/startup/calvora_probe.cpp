// Calvora started exactly as main() starts it, ending at the first activation of its main
// window: the port question is answered at once and the program quits after reading the
// printer's state.
#include "shell/qtdialogs.h"
#include "app/startup.h"

#include <QApplication>
#include <QTimer>

namespace {

class AnsweringDialogs : public QtDialogs {
public:
    Answer confirm(QWidget*, const QString&, const QString&) override {
        QTimer::singleShot(0, qApp, &QApplication::quit); // after the activation completes
        return Answer::No;
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    AnsweringDialogs dialogs;
    return runCalvora(app, dialogs);
}
