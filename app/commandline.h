#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

// The command lines of the installed programs. --help and --version are answered before any
// window system is needed, so that they work on a terminal without a display.
struct CommandLine {
    bool userData = false;      // work in the user's data folder (the desktop menu's way)
    bool setAccessCode = false; // change the technical operations' access code on the terminal
};

// True when the arguments ask for --help, --version or --set-access-code, which are answered on
// the terminal with a bare QCoreApplication: `parseCommandLine` prints the first two and ends the
// program.
bool asksForTerminalOnly(int argc, char* argv[]);

// Parses the application's arguments (Qt's own already taken out); a wrong option ends the
// program with a message, as command-line programs do.
CommandLine parseCommandLine();

// The folder the installed programs work in when started from the desktop menu, where the
// folder they are started from means nothing.
QString userDataFolder();

// Makes `folder` the working folder, creating it on first use. False when it cannot be.
bool enterWorkingFolder(const QString& folder);
