#include "common/programoptions.h"
#include "viewer/commandline.h"
#include "viewer/logdocument.h"
#include "viewer/ostrelapplication.h"
#include "viewer/ostrelwindow.h"

#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    // The command line is read before any window system is needed: a wrong option and --help
    // work on a terminal without a display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const ostrel::CommandLine line = ostrel::parseCommandLine(arguments);
    switch (line.action) {
    case ostrel::CommandLine::Action::Wrong:
        std::fputs(qPrintable(ostrel::usageText(line.wrong)), stderr);
        return 2;
    case ostrel::CommandLine::Action::Help:
        std::fputs(qPrintable(ostrel::helpText()), stdout);
        return 0;
    case ostrel::CommandLine::Action::Version:
        std::puts("ostrel " CALVORA_VERSION);
        return 0;
    case ostrel::CommandLine::Action::Run:
        break;
    }
    // The end of a large log is read while the window system starts up.
    const QString ahead = QStringLiteral("zul_xlog.txt");
    if (!line.userData)
        ostrel::LogDocument::readEndAhead(ahead);
    ostrel::OstrelApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(CALVORA_VERSION));
    if (line.userData) {
        // Created when missing, so that a missing log is told as such by the viewer itself.
        const QString folder = programoptions::userDataFolder();
        if (!(QDir().mkpath(folder) && QDir::setCurrent(folder))) {
            // Started from the menu, the operator has no terminal to read stderr on.
            const QString text =
                QStringLiteral("O Ostrel não pode usar a pasta de dados do usuário\n%1\n\n"
                               "Ela não existe e não pôde ser criada, ou esse nome não é de uma "
                               "pasta.")
                    .arg(QDir::toNativeSeparators(folder));
            std::fprintf(stderr, "ostrel: %s\n", qPrintable(text));
            QMessageBox::critical(nullptr, QStringLiteral("Ostrel"), text);
            return 1;
        }
        ostrel::LogDocument::readEndAhead(ahead);
    }
    OstrelWindow window;
    window.show();
    return app.exec();
}
