/*
 * Prepares the application's name and texts, then binds the printer's library or tells the
 * operator why it could not. The name comes first because the failure box uses it as its title.
 */
#include "startup.h"

#include "libraryprinter.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>

void prepareApplication(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Calvora 5.1"));
    // The standard buttons speak the operator's language: "Sim", "Não", "Cancelar".
    auto* qtTexts = new QTranslator(&app);
    // When no translation is found, nothing is installed and Qt's own English texts remain.
    if (qtTexts->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTexts);
}

std::unique_ptr<Printer> bindPrinterOrExplain(const QString& programDir)
{
    auto binding = LibraryPrinter::bind(LibraryPrinter::defaultPath(programDir));
    if (!binding.printer) {
        std::fprintf(stderr, "calvora: %s\n", qPrintable(binding.problem));
        QMessageBox::critical(nullptr, QApplication::applicationName(), binding.problem);
    }
    // The move is needed because a member of a local object is not moved implicitly; after a
    // failure the caller gets null.
    return std::move(binding.printer);
}
