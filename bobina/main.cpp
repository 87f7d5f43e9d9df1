#include "bobina/bobinawindow.h"
#include "bobina/commandline.h"
#include "bobina/paper.h"
#include "common/programoptions.h"
#include "viewer/logdocument.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Read before any window system is touched: a terminal without a display gets its answer.
    const bobina::CommandLine line = bobina::parseCommandLine(arguments);
    switch (line.action) {
    case bobina::CommandLine::Action::Help:
        std::fputs(bobina::helpText().toUtf8().constData(), stdout);
        return 0;
    case bobina::CommandLine::Action::Version:
        std::fputs(bobina::versionText().toUtf8().constData(), stdout);
        return 0;
    case bobina::CommandLine::Action::Error:
        std::fprintf(stderr, "bobina: %s\n%s", line.error.toUtf8().constData(),
                     bobina::usageText().toUtf8().constData());
        return 2;
    case bobina::CommandLine::Action::Show:
        break;
    }
    // Calvora started from the desktop menu works in this folder, so its roll is there.
    const QString folder = line.userData           ? programoptions::userDataFolder()
                           : line.folder.isEmpty() ? QDir::currentPath()
                                                   : QDir(line.folder).absolutePath();
    // The end of a large roll is read while the window system starts up.
    ostrel::LogDocument::readEndAhead(QDir(folder).filePath(QLatin1String(bobina::kRollName)));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bobina"));
    QApplication::setApplicationVersion(QStringLiteral(CALVORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("bobina"));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QStringLiteral("pt_BR")), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    bobina::BobinaWindow window(folder);
    window.show();
    return app.exec();
}
