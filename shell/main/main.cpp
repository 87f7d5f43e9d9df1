#include "libraryprinter.h"
#include "meu_pr.h"
#include "qtdialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvora 5.1"));

    // The standard buttons speak the operator's language: "Sim", "Não", "Cancelar".
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // Never start half-bound: without every function of the printer's library there is no program.
    auto binding = LibraryPrinter::bind(LibraryPrinter::defaultPath(app.applicationDirPath()));
    if (!binding.printer) {
        std::fprintf(stderr, "calvora: %s\n", qPrintable(binding.problem));
        QMessageBox::critical(nullptr, QApplication::applicationName(), binding.problem);
        return 2;
    }

    QtDialogs dialogs;
    TfrmMain mainWindow(*binding.printer, dialogs);
    mainWindow.show();
    mainWindow.createDialogs();
    return app.exec();
}
