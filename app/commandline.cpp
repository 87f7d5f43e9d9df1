#include "app/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstring>

bool asksForTerminalOnly(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        for (const char* option :
             {"--help", "-h", "--help-all", "--version", "-v", "--set-access-code"}) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

CommandLine parseCommandLine() {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Drives every function of a Brazilian fiscal printer (ECF) through its "
                       "driver library libtarvik.so."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption userData(
        QStringLiteral("user-data"),
        QStringLiteral("Work in the user's data folder (%1) instead of the current folder.")
            .arg(userDataFolder()));
    parser.addOption(userData);
    const QCommandLineOption setAccessCode(
        QStringLiteral("set-access-code"),
        QStringLiteral("Change the access code of the technical operations: asks for the new code "
                       "twice on the terminal, without echo, and keeps only its salted digest."));
    parser.addOption(setAccessCode);
    parser.process(*QCoreApplication::instance());
    CommandLine line;
    line.userData = parser.isSet(userData);
    line.setAccessCode = parser.isSet(setAccessCode);
    return line;
}

QString userDataFolder() {
    // One folder for both programs: the data location of an application named "calvora".
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/calvora");
}

bool enterWorkingFolder(const QString& folder) {
    return QDir().mkpath(folder) && QDir::setCurrent(folder);
}
