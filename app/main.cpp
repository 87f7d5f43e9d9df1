#include "app/commandline.h"
#include "app/setaccesscode.h"
#include "app/startup.h"
#include "driver/libraryprinter.h"
#include "shell/qtdialogs.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The command line is read before any window system is needed: a wrong option, --help and
    // the terminal's errands work on a terminal without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine line = parseCommandLine(arguments);
    switch (line.action) {
    case CommandLine::Action::Wrong:
        std::fputs(qPrintable(usageText(line.wrong)), stderr);
        return 2;
    case CommandLine::Action::Help:
        std::fputs(qPrintable(helpText()), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::puts("calvora " CALVORA_VERSION);
        return 0;
    case CommandLine::Action::SetAccessCode: {
        QCoreApplication terminal(argc, argv); // the settings' location
        return setAccessCodeFromTerminal(stdin, stdout, stderr);
    }
    case CommandLine::Action::CheckLibrary: {
        QCoreApplication terminal(argc, argv); // the program's own folder
        return checkLibrary(LibraryPrinter::defaultPath(QCoreApplication::applicationDirPath()));
    }
    case CommandLine::Action::Run:
        break;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(CALVORA_VERSION));
    QtDialogs dialogs;
    return runCalvora(app, dialogs, line.userData);
}
