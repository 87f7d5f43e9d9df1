#include "libraryprinter.h"
#include "meu_pr.h"
#include "printer.h"
#include "qtdialogs.h"
#include "startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    prepareApplication(app);

    // Never start half-bound: without every function of the printer's library there is no program.
    QtDialogs dialogs;
    const auto printer = bindPrinterOrExplain(
        LibraryPrinter::defaultPath(QApplication::applicationDirPath()), dialogs);
    if (!printer)
        return 2;

    TfrmMain mainWindow(*printer, dialogs);
    mainWindow.show();
    mainWindow.createDialogs();
    return app.exec();
}
