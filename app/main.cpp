#include "app/commandline.h"
#include "app/setaccesscode.h"
#include "app/startup.h"
#include "shell/qtdialogs.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The terminal's options are answered before any window system is needed.
    if (asksForTerminalOnly(argc, argv)) {
        QCoreApplication terminal(argc, argv);
        QCoreApplication::setApplicationVersion(QStringLiteral(CALVORA_VERSION));
        const CommandLine line = parseCommandLine(); // --help and --version end here
        if (line.setAccessCode)
            return setAccessCodeFromTerminal(stdin, stdout);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(CALVORA_VERSION));
    const CommandLine line = parseCommandLine();
    if (line.userData && !enterWorkingFolder(userDataFolder())) {
        std::fprintf(stderr, "calvora: cannot use the folder %s\n", qPrintable(userDataFolder()));
        return 1;
    }
    QtDialogs dialogs;
    return runCalvora(app, dialogs);
}
