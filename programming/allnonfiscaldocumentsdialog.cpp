/*
 * Edits the twenty-position non-fiscal document table in a grid and moves it between screen and
 * printer. The constructor fills in sample rows, and each activation rewrites only the headings,
 * so cell contents outlast hiding the form. Sending passes each row through docTypeRow, which
 * skips it, rejects it or turns it into printer arguments; reading goes the other way through
 * docTypeCells. Both loops run synchronously, and grid row p + 1 stands for printer position p in
 * each.
 */
#include "programming/allnonfiscaldocumentsdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "programming/stringgrid.h"
#include "programming/tablerows.h"
#include "shell/dialogs.h"
#include "ui_allnonfiscaldocumentsdialog.h"

#include <QStyle>

namespace {

// Printer positions run from 0 to 19 and occupy grid rows 1 to 20.
constexpr int Positions = 20;
// Columns 1 to 7 hold data; column 0 holds the position label.
constexpr int DataColumns = 7;

} // namespace

AllNonFiscalDocumentsDialog::AllNonFiscalDocumentsDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::AllNonFiscalDocumentsDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // One row more than Positions leaves row 0 for headings, and the eight widths cover the label
    // column plus DataColumns.
    stringgrid::setUp(ui->documentTypesTable, Positions + 1, {90, 221, 28, 28, 27, 29, 28, 48},
                      true);
    ui->sendingProgress->setRange(0, 100);
    ui->sendingProgress->hide();
    setFixedBorder(true);
    connect(ui->sendButton, &QPushButton::clicked, this,
            &AllNonFiscalDocumentsDialog::sendDocumentTypes);
    connect(ui->refreshButton, &QPushButton::clicked, this,
            &AllNonFiscalDocumentsDialog::readDocumentTypes);
    connect(ui->clearButton, &QPushButton::clicked, this, &AllNonFiscalDocumentsDialog::clearTable);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);

    // A sample table to start from.
    for (int row = 1; row <= Positions; ++row) {
        // Row 4 becomes COMPROVANTE 03 and row 20 COMPROVANTE 19, following the zero-based
        // position rather than the grid row.
        const QString description =
            row == 1   ? QStringLiteral("SANGRIA")
            : row == 2 ? QStringLiteral("RECEBIMENTOS DIVERSOS")
            : row == 3 ? QStringLiteral("CONTA DE LUZ")
                       : QStringLiteral("COMPROVANTE %1").arg(row - 1, 2, 10, QLatin1Char('0'));
        const QStringList cells = {description, "N", "N", "S", "N", "N", "00"};
        for (int column = 1; column <= DataColumns; ++column)
            stringgrid::setCell(ui->documentTypesTable, row, column, cells[column - 1]);
    }
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
AllNonFiscalDocumentsDialog::~AllNonFiscalDocumentsDialog() = default;

void AllNonFiscalDocumentsDialog::onActivation() {
    ui->sendingProgress->hide();
    const QStringList headers = {QStringLiteral("Descrição"), "D", "A", "C", "P", "V", "Vn"};
    for (int column = 1; column <= DataColumns; ++column)
        stringgrid::setFixed(ui->documentTypesTable, 0, column, headers[column - 1]);
    for (int row = 1; row <= Positions; ++row)
        stringgrid::setFixed(ui->documentTypesTable, row, 0,
                             QStringLiteral("Posição %1").arg(row - 1));
}

// Sends every row with a description. A flag cell other than "S" or "N", or a kind of link that
// is no payment position nor 99, ends the sending with its message; a refusal by the printer is
// reported and closed with the note. Rows sent before stay programmed.
void AllNonFiscalDocumentsDialog::sendDocumentTypes() {
    // Counted beforehand so the bar's range equals the number of rows with a description; an empty
    // text or a lone dash counts as none.
    int toSend = 0;
    for (int row = 1; row <= Positions; ++row) {
        const QString description = stringgrid::cell(ui->documentTypesTable, row, 1);
        toSend += description.isEmpty() || description == u"-" ? 0 : 1;
    }
    // A range of 0 to 0 would make Qt show a busy indicator, hence the minimum of 1.
    ui->sendingProgress->setRange(0, std::max(toSend, 1));
    ui->sendingProgress->setValue(0);
    ui->sendingProgress->show();
    // This slot holds the event loop while sending, so the bar is repainted directly.
    ui->sendingProgress->repaint();
    for (int p = 0; p < Positions; ++p) {
        QStringList cells;
        for (int column = 1; column <= DataColumns; ++column)
            cells << stringgrid::cell(ui->documentTypesTable, p + 1, column);
        const programming::RowCheck row = programming::docTypeRow(p, cells);
        if (row.kind == programming::RowCheck::Skip)
            continue;
        // This exit returns without the closing note, whereas a printer refusal breaks out and
        // still reaches it.
        if (row.kind != programming::RowCheck::Send) {
            m_context.dialogs.message(this, row.problem);
            ui->sendingProgress->hide();
            return;
        }
        ui->sendingProgress->setValue(ui->sendingProgress->value() + 1);
        ui->sendingProgress->repaint();
        // A row marked Send must carry eight arguments, indexed 0 to 7 here.
        const QStringList& a = row.arguments;
        const int32_t result =
            m_context.printer.ecfProgNFComprov(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        if (result != 0) {
            m_context.dialogs.errorReport(this, result);
            break;
        }
    }
    m_context.dialogs.message(this, QStringLiteral("Processo terminado."));
    ui->sendingProgress->hide();
}

// Reads the table position by position; an error answer stops the reading and the rows after
// it keep what they held.
void AllNonFiscalDocumentsDialog::readDocumentTypes() {
    QWidget* const buttons[] = {ui->sendButton, ui->refreshButton, ui->closeButton};
    for (QWidget* button : buttons)
        button->setEnabled(false);
    for (int p = 0; p < Positions; ++p) {
        const StatusText status = m_context.printer.ecfStatusDocsNFs(p);
        if (status.isError()) {
            const std::optional<int32_t> code = toInt32(status.errorDigits());
            if (code)
                m_context.dialogs.errorReport(this, *code);
            else
                m_context.dialogs.conversionError(this, status.errorDigits());
            // The early return bypasses the loop at the end, so the buttons are released here too.
            for (QWidget* button : buttons)
                button->setEnabled(true);
            return;
        }
        const QStringList cells = programming::docTypeCells(status);
        for (int column = 1; column <= DataColumns; ++column)
            stringgrid::setCell(ui->documentTypesTable, p + 1, column, cells[column - 1]);
        ui->documentTypesTable->repaint();
    }
    for (QWidget* button : buttons)
        button->setEnabled(true);
}

// Empties the grid only; the printer's table is untouched, and rows without a description are not
// counted for sending.
void AllNonFiscalDocumentsDialog::clearTable() {
    for (int row = 1; row <= Positions; ++row)
        for (int column = 1; column <= DataColumns; ++column)
            stringgrid::setCell(ui->documentTypesTable, row, column, QString());
}
