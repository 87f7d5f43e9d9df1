#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <QList>
#include <QString>
#include <QStringList>

class QProgressBar;
class QPushButton;

// Base of the dialogs that read one printer table position by position into a display (tax
// rates, payment types, non-fiscal receipts): closed only through their "OK" button, their
// buttons disabled while a reading runs, and the display saved to a text file.
class TableStatusDialog : public Form {
    Q_OBJECT
protected:
    TableStatusDialog(FormContext context, QWidget* parent);

    // The set-up shared once the dialog's .ui is in place: the gauge empty with ten steps a
    // position, no title-bar buttons, a fixed size, and the buttons a reading disables.
    void setUpTable(QProgressBar* gauge, int positions, const QList<QPushButton*>& buttons);

    // Runs readTable() with the buttons disabled.
    void readWithButtonsDisabled();
    virtual void readTable() = 0;

    // Asks where to save the table under the given title and default name, then writes the
    // export lines; a failed write is shown to the operator.
    void saveTable(const QString& title, const QString& defaultName, const QStringList& lines);

    FormContext m_context;
    int m_position = 0;

private:
    void setButtonsEnabled(bool enabled);

    QList<QPushButton*> m_buttons;
};
