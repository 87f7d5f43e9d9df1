/*
 * Reads the payment types from the printer into one text box and exports the lines of that box.
 * readStatus() empties the box and writes the header, then hands over to the base class;
 * readTable() is the overridden step that adds the position lines below that header. The header is
 * therefore part of what save() writes.
 */
#include "status/paymentstatusdialog.h"

#include "driver/printer.h"
#include "status/paymentstatus.h"
#include "status/tableerror.h"
#include "ui_paymentstatusdialog.h"

PaymentStatusDialog::PaymentStatusDialog(FormContext context, QWidget* parent)
    : TableStatusDialog(context, parent), ui(std::make_unique<Ui::PaymentStatusDialog>()),
      m_lines(nullptr) {
    ui->setupUi(this);
    // The box exists only after setupUi(), so the member starts on null and gets its widget here.
    m_lines = StatusLines(ui->paymentTypesText);
    m_lines.setLines(paymentstatus::initialLines());
    setUpTable(ui->readingProgress, paymentstatus::kPositions,
               {ui->saveButton, ui->statusButton, ui->okButton});
    connect(ui->statusButton, &QPushButton::clicked, this, &PaymentStatusDialog::readStatus);
    connect(ui->saveButton, &QPushButton::clicked, this, &PaymentStatusDialog::save);
    connect(ui->okButton, &QPushButton::clicked, this, &PaymentStatusDialog::hide);
}

PaymentStatusDialog::~PaymentStatusDialog() = default;

void PaymentStatusDialog::readStatus() {
    m_lines.clear();
    m_lines.setColor(Qt::black);
    for (const QString& line : paymentstatus::headerLines()) {
        m_lines.add(line);
        // Repainted at once, so that the line appears while the slot is still running.
        m_lines.repaint();
    }
    readWithButtonsDisabled();
}

// One call per position, the lines appearing one by one; the first error answer ends it. The
// gauge is never set back: it fills during the first complete reading and stays full.
void PaymentStatusDialog::readTable() {
    for (m_position = 0; m_position < paymentstatus::kPositions; ++m_position) {
        m_lines.setPointSize(8);
        const StatusText status = m_context.printer.ecfStatusPayTypes(m_position);
        if (status.isError()) {
            // An inactive position before this one may have left silver set.
            m_lines.setColor(Qt::black);
            showTableError(m_context.dialogs, this, m_lines, status);
            return;
        }
        const paymentstatus::PaymentStatus payment = paymentstatus::decode(status);
        // The colour must be chosen before the line is added. A flag other than "N", an empty one
        // included, gives black.
        m_lines.setColor(payment.isInactive() ? StatusLines::silver() : QColor(Qt::black));
        m_lines.add(paymentstatus::line(m_position, payment));
        m_lines.repaint();
        advanceGauge(ui->readingProgress, 10);
    }
}

void PaymentStatusDialog::save() {
    saveTable(QStringLiteral("Salvando formas de pagamento"), QStringLiteral("ECF_pags.txt"),
              paymentstatus::exportLines(m_lines.lines()));
}
