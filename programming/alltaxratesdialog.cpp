#include "programming/alltaxratesdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "programming/stringgrid.h"
#include "programming/tablerows.h"
#include "shell/dialogs.h"
#include "ui_alltaxratesdialog.h"

#include <QStyle>

namespace {

constexpr int Positions = 16;

} // namespace

AllTaxRatesDialog::AllTaxRatesDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::AllTaxRatesDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    stringgrid::setUp(ui->ratesTable, Positions + 1, {85, 95, 108}, true);
    stringgrid::setUp(ui->exampleTable, 2, {85, 95, 108}, false);
    ui->sendingProgress->setRange(0, 160);
    ui->sendingProgress->hide();
    setFixedBorder(true);
    connect(ui->sendButton, &QPushButton::clicked, this, &AllTaxRatesDialog::sendRates);
    connect(ui->refreshButton, &QPushButton::clicked, this, &AllTaxRatesDialog::readRates);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

AllTaxRatesDialog::~AllTaxRatesDialog() = default;

// The fixed texts only: what the operator typed or the last refresh brought stays.
void AllTaxRatesDialog::onActivation() {
    ui->sendingProgress->hide();
    const QString example[2][3] = {{QStringLiteral("Posição 0"), QStringLiteral("05,00"), "S"},
                                   {QStringLiteral("Posição 1"), QStringLiteral("17,00"), "T"}};
    for (int row = 0; row < 2; ++row) {
        stringgrid::setFixed(ui->exampleTable, row, 0, example[row][0]);
        stringgrid::setCell(ui->exampleTable, row, 1, example[row][1]);
        stringgrid::setCell(ui->exampleTable, row, 2, example[row][2]);
    }
    stringgrid::setFixed(ui->ratesTable, 0, 1, QStringLiteral("Alíquota"));
    stringgrid::setFixed(ui->ratesTable, 0, 2, QStringLiteral("ICMS/Serviço"));
    for (int row = 1; row <= Positions; ++row)
        stringgrid::setFixed(ui->ratesTable, row, 0, QStringLiteral("Posição %1").arg(row - 1));
}

// Sends every filled row in order; the first row that cannot be sent or that the printer
// refuses ends the sending, and the rows before it stay programmed. The bar counts the rows
// that have something to send, so it ends full at the last of them.
void AllTaxRatesDialog::sendRates() {
    int toSend = 0;
    for (int row = 1; row <= Positions; ++row) {
        const QString value = stringgrid::cell(ui->ratesTable, row, 1);
        toSend += value.isEmpty() || value == u"-" ? 0 : 1;
    }
    ui->sendingProgress->setRange(0, std::max(toSend, 1));
    ui->sendingProgress->setValue(0);
    ui->sendingProgress->show();
    ui->sendingProgress->repaint();
    for (int p = 0; p < Positions; ++p) {
        const programming::RowCheck row =
            programming::rateRow(p, stringgrid::cell(ui->ratesTable, p + 1, 1),
                                 stringgrid::cell(ui->ratesTable, p + 1, 2));
        if (row.kind == programming::RowCheck::Skip)
            continue;
        if (row.kind == programming::RowCheck::NotANumber) {
            m_context.dialogs.conversionError(this, row.problem);
            ui->sendingProgress->hide();
            return;
        }
        if (row.kind == programming::RowCheck::Refuse) {
            m_context.dialogs.message(this, row.problem);
            break;
        }
        ui->sendingProgress->setValue(ui->sendingProgress->value() + 1);
        ui->sendingProgress->repaint();
        const int32_t result = m_context.printer.ecfCargaAliqSelect(
            row.arguments[0], row.arguments[1], row.arguments[2]);
        if (result != 0) {
            m_context.dialogs.errorReport(this, result);
            break;
        }
    }
    ui->sendingProgress->hide();
    m_context.dialogs.message(this, QStringLiteral("Processo terminado."));
}

// Reads the table position by position, each row shown as it arrives. A position that answers
// with an error is reported and keeps its cells; the others are still read.
void AllTaxRatesDialog::readRates() {
    QWidget* const buttons[] = {ui->closeButton, ui->sendButton, ui->refreshButton};
    for (QWidget* button : buttons)
        button->setEnabled(false);
    for (int p = 0; p < Positions; ++p) {
        const StatusText status = m_context.printer.ecfStatusAliquotas(p);
        if (status.isError()) {
            for (QWidget* button : buttons)
                button->setEnabled(true);
            const std::optional<int32_t> code = toInt32(status.errorDigits());
            if (!code) {
                m_context.dialogs.conversionError(this, status.errorDigits());
                return;
            }
            m_context.dialogs.errorReport(this, *code);
            continue;
        }
        const QStringList cells = programming::rateCells(status);
        stringgrid::setCell(ui->ratesTable, p + 1, 1, cells[0]);
        stringgrid::setCell(ui->ratesTable, p + 1, 2, cells[1]);
        ui->ratesTable->repaint();
    }
    for (QWidget* button : buttons)
        button->setEnabled(true);
}
