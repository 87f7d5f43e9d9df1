#include "programming/allnonfiscaldocumentsdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "programming/stringgrid.h"
#include "programming/tablerows.h"
#include "shell/dialogs.h"
#include "ui_allnonfiscaldocumentsdialog.h"

#include <QStyle>

namespace {

constexpr int Positions = 20;
constexpr int DataColumns = 7;

} // namespace

AllNonFiscalDocumentsDialog::AllNonFiscalDocumentsDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::AllNonFiscalDocumentsDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    stringgrid::setUp(ui->StringGrid1, Positions + 1, {90, 221, 28, 28, 27, 29, 28, 48}, true);
    ui->ProgressBar1->setRange(0, 100);
    ui->ProgressBar1->hide();
    setFixedBorder(true);
    connect(ui->Button1, &QPushButton::clicked, this, &AllNonFiscalDocumentsDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &AllNonFiscalDocumentsDialog::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &AllNonFiscalDocumentsDialog::Button3Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QWidget::hide);

    // A sample table to start from.
    for (int row = 1; row <= Positions; ++row) {
        const QString description =
            row == 1   ? QStringLiteral("SANGRIA")
            : row == 2 ? QStringLiteral("RECEBIMENTOS DIVERSOS")
            : row == 3 ? QStringLiteral("CONTA DE LUZ")
                       : QStringLiteral("COMPROVANTE %1").arg(row - 1, 2, 10, QLatin1Char('0'));
        const QStringList cells = {description, "N", "N", "S", "N", "N", "00"};
        for (int column = 1; column <= DataColumns; ++column)
            stringgrid::setCell(ui->StringGrid1, row, column, cells[column - 1]);
    }
}

AllNonFiscalDocumentsDialog::~AllNonFiscalDocumentsDialog() = default;

void AllNonFiscalDocumentsDialog::onActivation() {
    ui->ProgressBar1->hide();
    const QStringList headers = {QStringLiteral("Descrição"), "D", "A", "C", "P", "V", "Vn"};
    for (int column = 1; column <= DataColumns; ++column)
        stringgrid::setFixed(ui->StringGrid1, 0, column, headers[column - 1]);
    for (int row = 1; row <= Positions; ++row)
        stringgrid::setFixed(ui->StringGrid1, row, 0, QStringLiteral("Posição %1").arg(row - 1));
}

// Sends every row with a description. A flag cell other than "S" or "N", or a kind of link that
// is no payment position nor 99, ends the sending with its message; a refusal by the printer is
// reported and closed with the note. Rows sent before stay programmed.
void AllNonFiscalDocumentsDialog::Button1Click() {
    int toSend = 0;
    for (int row = 1; row <= Positions; ++row) {
        const QString description = stringgrid::cell(ui->StringGrid1, row, 1);
        toSend += description.isEmpty() || description == u"-" ? 0 : 1;
    }
    ui->ProgressBar1->setRange(0, std::max(toSend, 1));
    ui->ProgressBar1->setValue(0);
    ui->ProgressBar1->show();
    ui->ProgressBar1->repaint();
    for (int p = 0; p < Positions; ++p) {
        QStringList cells;
        for (int column = 1; column <= DataColumns; ++column)
            cells << stringgrid::cell(ui->StringGrid1, p + 1, column);
        const programming::RowCheck row = programming::docTypeRow(p, cells);
        if (row.kind == programming::RowCheck::Skip)
            continue;
        if (row.kind != programming::RowCheck::Send) {
            m_context.dialogs.message(this, row.problem);
            ui->ProgressBar1->hide();
            return;
        }
        ui->ProgressBar1->setValue(ui->ProgressBar1->value() + 1);
        ui->ProgressBar1->repaint();
        const QStringList& a = row.arguments;
        const int32_t result =
            m_context.printer.ecfProgNFComprov(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        if (result != 0) {
            m_context.dialogs.errorReport(this, result);
            break;
        }
    }
    m_context.dialogs.message(this, QStringLiteral("Processo terminado."));
    ui->ProgressBar1->hide();
}

// Reads the table position by position; an error answer stops the reading and the rows after
// it keep what they held.
void AllNonFiscalDocumentsDialog::Button2Click() {
    QWidget* const buttons[] = {ui->Button1, ui->Button2, ui->BitBtn2};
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
            for (QWidget* button : buttons)
                button->setEnabled(true);
            return;
        }
        const QStringList cells = programming::docTypeCells(status);
        for (int column = 1; column <= DataColumns; ++column)
            stringgrid::setCell(ui->StringGrid1, p + 1, column, cells[column - 1]);
        ui->StringGrid1->repaint();
    }
    for (QWidget* button : buttons)
        button->setEnabled(true);
}

void AllNonFiscalDocumentsDialog::Button3Click() {
    for (int row = 1; row <= Positions; ++row)
        for (int column = 1; column <= DataColumns; ++column)
            stringgrid::setCell(ui->StringGrid1, row, column, QString());
}
