#pragma once

#include <QString>
#include <QStringList>

namespace ostrel {

// The command line of ostrel, read before any window system exists: a wrong option is told on
// the terminal even where no display could be opened. Qt's own options (-platform, -style...)
// are stepped over and left to QApplication.
struct CommandLine {
    enum class Action { Run, Help, Version, Wrong };
    Action action = Action::Run;
    bool userData = false; // read the log of the user's data folder (the desktop menu's way)
    QString wrong;         // for Wrong: what is wrong with it, in the operator's words
};

// The arguments after the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

// What --help prints, in the operator's language.
QString helpText();
// What a wrong command line prints on stderr: what is wrong, then the usage.
QString usageText(const QString& wrong);

} // namespace ostrel
