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
// The whole run: the library beside the program bound, the main window shown, its dialogs built
// in the turns of the event loop, the event loop. Returns the program's exit status (2 when the
// library could not be bound).
int runCalvora(QApplication& app, Dialogs& dialogs);
