#pragma once

#include <QString>
#include <QStringList>

// The command line of calvora, read before any window system exists: a wrong option is told on
// the terminal even where no display could be opened. Qt's own options (-platform, -style...)
// are stepped over and left to QApplication.
struct CommandLine {
    enum class Action {
        Run,           // the program with its window
        Help,          // --help: the help text on stdout
        Version,       // --version
        SetAccessCode, // --set-access-code: change the technical operations' code on the terminal
        CheckLibrary,  // --check-library: bind the printer's library, say so and end, no window
        Wrong,         // an option it does not know or a word it does not take
    };
    Action action = Action::Run;
    bool userData = false; // work in the user's data folder (the desktop menu's way)
    QString wrong;         // for Wrong: what is wrong with it, in the operator's words
};

// The arguments after the program's name.
CommandLine parseCommandLine(const QStringList& arguments);

// What --help prints, in the operator's language.
QString helpText();
// What a wrong command line prints on stderr: what is wrong, then the usage.
QString usageText(const QString& wrong);
