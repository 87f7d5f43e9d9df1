/*
 * Holds the steps the table dialogs have in common, leaving the reading itself to the derived
 * readTable(). A derived constructor calls setUpTable() after its own setupUi(), since gauge and
 * buttons exist only from then on; before that call m_buttons is empty and disabling does nothing.
 */
#include "status/tablestatusdialog.h"

#include "shell/dialogs.h"
#include "status/exportfile.h"

#include <QProgressBar>
#include <QPushButton>

TableStatusDialog::TableStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), m_context(context) {}

void TableStatusDialog::setUpTable(QProgressBar* gauge, int positions,
                                   const QList<QPushButton*>& buttons) {
    // Sixteen positions give 0 to 160, so readTable() has to advance by 10 a position.
    gauge->setRange(0, 10 * positions);
    gauge->setValue(0);
    // No title-bar buttons: the dialog closes only through "OK".
    setFixedBorderWithoutButtons();
    m_buttons = buttons;
}

void TableStatusDialog::readWithButtonsDisabled() {
    setButtonsEnabled(false);
    readTable();
    // Reached after an early return from readTable() as well, so an error answer does not leave
    // the buttons disabled.
    setButtonsEnabled(true);
}

void TableStatusDialog::saveTable(const QString& title, const QString& defaultName,
                                  const QStringList& lines) {
    const QString fileName = m_context.dialogs.saveFileName(
        this, title, QStringLiteral("Arquivo texto (*.txt)"), defaultName);
    if (fileName.isEmpty())
        return;
    if (const std::optional<QString> error = writeExport(fileName, lines))
        m_context.dialogs.errorMessage(this, *error);
}

void TableStatusDialog::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : m_buttons)
        button->setEnabled(enabled);
}
