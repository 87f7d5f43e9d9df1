#pragma once

#include <QString>
#include <QStringList>

namespace bobina {

// Bobina's command line, read before any window system is touched, so that --help, --version
// and a mistake are answered on a terminal without a display.
struct CommandLine {
    enum class Action { Show, Help, Version, Error };
    Action action = Action::Show;
    QString folder;        // -d FOLDER, as given
    bool userData = false; // --user-data
    QString error;         // what was wrong, for Action::Error
};

// `arguments` without the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

// What follows "bobina: <what is wrong>" on stderr: the usage and where to read more.
QString usageText();
QString helpText();
QString versionText();

} // namespace bobina
