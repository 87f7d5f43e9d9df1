/*
 * Shows the printer's twenty payment types in a one-column grid, reads them position by position
 * and sends back the filled ones. Activation refreshes just the headings, so edits stay until a
 * read overwrites them. Printer position p sits in grid row p + 1, and the result code or error
 * answer decides whether a loop goes on.
 */
#include "programming/allpaymenttypesdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "programming/stringgrid.h"
#include "programming/tablerows.h"
#include "shell/dialogs.h"
#include "ui_allpaymenttypesdialog.h"

#include <QStyle>

namespace {

constexpr int Positions = 20;

// Shared by the counting and the sending loop so both pick the same rows. An empty text or a lone
// dash means no entry; a text of blanks counts as filled.
bool filled(const QString& description) {
    return !description.isEmpty() && description != u"-";
}

} // namespace

AllPaymentTypesDialog::AllPaymentTypesDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::AllPaymentTypesDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Row 0 is for headings, so twenty positions need 21 rows.
    stringgrid::setUp(ui->paymentTypesTable, Positions + 1, {100, 191}, true);
    ui->sendingProgress->setRange(0, 100);
    ui->sendingProgress->hide();
    setFixedBorder(true);
    connect(ui->sendButton, &QPushButton::clicked, this, &AllPaymentTypesDialog::sendPaymentTypes);
    connect(ui->refreshButton, &QPushButton::clicked, this,
            &AllPaymentTypesDialog::readPaymentTypes);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

AllPaymentTypesDialog::~AllPaymentTypesDialog() = default;

void AllPaymentTypesDialog::onActivation() {
    ui->sendingProgress->hide();
    stringgrid::setFixed(ui->paymentTypesTable, 0, 1, QStringLiteral("Descrição"));
    for (int row = 1; row <= Positions; ++row)
        stringgrid::setFixed(ui->paymentTypesTable, row, 0,
                             QStringLiteral("Posição %1").arg(row - 1));
}

// Every filled description is sent as it stands (blanks included) under its position without
// leading zero; a refusal ends the sending and the rows before it stay programmed.
void AllPaymentTypesDialog::sendPaymentTypes() {
    int toSend = 0;
    for (int row = 1; row <= Positions; ++row)
        toSend += filled(stringgrid::cell(ui->paymentTypesTable, row, 1)) ? 1 : 0;
    // With nothing to send the maximum becomes 1, because Qt treats a range of 0 to 0 as a busy
    // indicator.
    ui->sendingProgress->setRange(0, std::max(toSend, 1));
    ui->sendingProgress->setValue(0);
    ui->sendingProgress->show();
    ui->sendingProgress->repaint();
    for (int p = 0; p < Positions; ++p) {
        const QString description = stringgrid::cell(ui->paymentTypesTable, p + 1, 1);
        if (!filled(description))
            continue;
        ui->sendingProgress->setValue(ui->sendingProgress->value() + 1);
        ui->sendingProgress->repaint();
        // Grid row 10 goes out as position "9" and row 11 as "10".
        const int32_t result = m_context.printer.ecfPayPatterns(QString::number(p), description);
        if (result != 0) {
            m_context.dialogs.errorReport(this, result);
            // Leaves the loop only, so the bar is still hidden and the closing note shown.
            break;
        }
    }
    ui->sendingProgress->hide();
    m_context.dialogs.message(this, QStringLiteral("Processo terminado."));
}

// Reads the table position by position; an error answer stops the reading and the rows after
// it keep what they held.
void AllPaymentTypesDialog::readPaymentTypes() {
    QWidget* const buttons[] = {ui->sendButton, ui->refreshButton, ui->closeButton};
    for (QWidget* button : buttons)
        button->setEnabled(false);
    for (int p = 0; p < Positions; ++p) {
        const StatusText status = m_context.printer.ecfStatusPayTypes(p);
        if (status.isError()) {
            // Buttons are released before the report appears, and this path skips the release at
            // the end.
            for (QWidget* button : buttons)
                button->setEnabled(true);
            const std::optional<int32_t> code = toInt32(status.errorDigits());
            if (code)
                m_context.dialogs.errorReport(this, *code);
            else
                m_context.dialogs.conversionError(this, status.errorDigits());
            return;
        }
        stringgrid::setCell(ui->paymentTypesTable, p + 1, 1, programming::payTypeCells(status)[0]);
        // Draws each row as it arrives, since the loop keeps control until the reading ends.
        ui->paymentTypesTable->repaint();
    }
    for (QWidget* button : buttons)
        button->setEnabled(true);
}
