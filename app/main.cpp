#include "shell/qtdialogs.h"
#include "app/startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QtDialogs dialogs;
    return runCalvora(app, dialogs);
}
