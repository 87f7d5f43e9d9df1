#include "viewer/logdocument.h"
#include "viewer/marro.h"
#include "viewer/ostrelapplication.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

namespace {

struct Options {
    QCommandLineParser parser;
    QCommandLineOption userData{QStringLiteral("user-data")};
    // Calvora started from the desktop menu works in this folder, so its log is there.
    const QString userDataFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/calvora");

    Options() {
        parser.setApplicationDescription(
            QStringLiteral("Shows the fiscal printer driver's protocol log zul_xlog.txt."));
        parser.addHelpOption();
        parser.addVersionOption();
        userData.setDescription(
            QStringLiteral("Read the log of the user's data folder (%1).").arg(userDataFolder));
        parser.addOption(userData);
    }
};

bool hasOption(int argc, char* argv[], const char* option) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0)
            return true;
    }
    return false;
}

bool asksForHelpOrVersion(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option : {"--help", "-h", "--help-all", "--version", "-v"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered without a window system, so that they work on a terminal without a display.
    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication terminal(argc, argv);
        QCoreApplication::setApplicationVersion(QStringLiteral(CALVORA_VERSION));
        Options().parser.process(terminal); // prints the answer and ends the program
    }
    // The end of a large log is read while the window system starts up.
    const QString ahead = QStringLiteral("zul_xlog.txt");
    if (!hasOption(argc, argv, "--user-data"))
        ostrel::LogDocument::readEndAhead(ahead);
    ostrel::OstrelApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(CALVORA_VERSION));
    Options options;
    options.parser.process(app);
    // Created when missing, so that a missing log is told as such by the viewer itself.
    const QString& folder = options.userDataFolder;
    if (options.parser.isSet(options.userData) &&
        !(QDir().mkpath(folder) && QDir::setCurrent(folder))) {
        std::fprintf(stderr, "ostrel: cannot use the folder %s\n", qPrintable(folder));
        return 1;
    }

    if (options.parser.isSet(options.userData))
        ostrel::LogDocument::readEndAhead(ahead);
    TfMarro fMarro;
    fMarro.show();
    return app.exec();
}
