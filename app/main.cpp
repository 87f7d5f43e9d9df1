#include "app/setaccesscode.h"
#include "app/startup.h"
#include "shell/qtdialogs.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    // The one option: a technician changes the access code of the technical operations.
    if (argc == 2 && std::strcmp(argv[1], "--set-access-code") == 0)
        return setAccessCodeFromTerminal(stdin, stdout);
    QApplication app(argc, argv);
    QtDialogs dialogs;
    return runCalvora(app, dialogs);
}
