#include "app/startup.h"

#include "app/keynames.h"
#include "app/workingfolder.h"

#include "app/mainwindow.h"
#include "driver/libraryprinter.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "shell/standardiconstyle.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

void prepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("Calvora 5.1"));
    // Standard icons made once per kind and decoded only when first painted.
    QApplication::setStyle(new StandardIconStyle(QApplication::style()));
    // The standard buttons speak the operator's language: "Sim", "Não", "Cancelar".
    auto* qtTexts = new QTranslator(&app);
    if (qtTexts->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
    // Installed after Qt's texts, so it is asked first: the key names of the menus' shortcuts.
    QApplication::installTranslator(new KeyNames(&app));
}

std::unique_ptr<Printer> bindPrinterOrExplain(const QString& libraryPath, Dialogs& dialogs) {
    auto binding = LibraryPrinter::bind(libraryPath);
    if (!binding.printer) {
        std::fprintf(stderr, "calvora: %s\n", qPrintable(binding.problem));
        dialogs.errorMessage(nullptr, binding.problem);
    }
    return std::move(binding.printer);
}

int checkLibrary(const QString& libraryPath) {
    const auto binding = LibraryPrinter::bind(libraryPath);
    if (!binding.printer) {
        std::fprintf(stderr, "calvora: %s\n", qPrintable(binding.problem));
        return 2;
    }
    std::printf("calvora: %s carregada, com todas as funções\n", qPrintable(libraryPath));
    return 0;
}

int runCalvora(QApplication& app, Dialogs& dialogs, bool userData) {
    prepareApplication(app);
    if (!enterWorkingFolderOrExplain(userData, dialogs))
        return 1;
    // Never start half-bound: without every function of the printer's library there is no program.
    const auto printer = bindPrinterOrExplain(
        LibraryPrinter::defaultPath(QApplication::applicationDirPath()), dialogs);
    if (!printer)
        return 2;
    MainWindow mainWindow(*printer, dialogs);
    // The window first; its dialogs follow in the turns of the event loop.
    mainWindow.show();
    mainWindow.createDialogsInTurn();
    return app.exec();
}
