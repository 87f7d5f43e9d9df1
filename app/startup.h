#pragma once

#include <QString>
#include <memory>

class Dialogs;
class QApplication;
class Printer;

// What the program does before its main window: the title, the operator's language for the
// standard buttons, and the printer's library bound whole, or a clear refusal.
void prepareApplication(QApplication& app);
// Null when the library or one of its functions is missing; the operator has then been told.
std::unique_ptr<Printer> bindPrinterOrExplain(const QString& libraryPath, Dialogs& dialogs);
// `calvora --check-library`: binds the library at `libraryPath` and says so on stdout, or what is
// missing on stderr; no window. Returns the exit status: 0 bound whole, 2 not.
int checkLibrary(const QString& libraryPath);
// The whole run: the working folder entered (the user's data folder with `userData`) and found
// writable, the library beside the program bound, the main window shown, its dialogs built in the
// turns of the event loop, the event loop. Returns the program's exit status (1 when the working
// folder cannot be used, 2 when the library could not be bound).
int runCalvora(QApplication& app, Dialogs& dialogs, bool userData = false);
