/*
 * Lists the printer's payment types in a rich-text box, one call per position, and exports the
 * lines shown. Button2 starts a reading, Button1 saves and Button3 hides the dialog. The box is
 * the one store of the results, so an export after an error answer holds the lines read so far and
 * the error text.
 */
#include "status/statpayf.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "status/exportfile.h"
#include "status/paymentstatus.h"
#include "status/tableerror.h"
#include "ui_statpayf.h"

Tstatpay::Tstatpay(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Tstatpay>()), m_context(context), m_lines(nullptr) {
    ui->setupUi(this);
    // The box exists only after setupUi(), which is why m_lines is bound here and not in the
    // initializer list.
    m_lines = StatusLines(ui->RichEdit1);
    m_lines.setLines(paymentstatus::initialLines());
    // The factor 10 must equal the step passed to advanceGauge(), or a complete reading would not
    // end exactly at the maximum.
    ui->Gauge1->setRange(0, 10 * paymentstatus::kPositions);
    ui->Gauge1->setValue(0);
    // No title-bar buttons: the dialog closes only through "OK".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(sizeHint());
    connect(ui->Button2, &QPushButton::clicked, this, &Tstatpay::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &Tstatpay::Button1Click);
    connect(ui->Button3, &QPushButton::clicked, this, &Tstatpay::Button3Click);
}

Tstatpay::~Tstatpay() = default;

void Tstatpay::Button2Click() {
    m_lines.clear();
    m_lines.setColor(Qt::black);
    for (const QString& line : paymentstatus::headerLines()) {
        m_lines.add(line);
        // Repainting after each line makes the header appear line by line, ahead of the first
        // printer call.
        m_lines.repaint();
    }
    setButtonsEnabled(false);
    readTable();
    setButtonsEnabled(true);
}

// One call per position, the lines appearing one by one; the first error answer ends it. The
// gauge is never set back: it fills during the first complete reading and stays full.
void Tstatpay::readTable() {
    for (m_position = 0; m_position < paymentstatus::kPositions; ++m_position) {
        m_lines.setPointSize(8);
        const StatusText status = m_context.printer.ecfStatusPayTypes(m_position);
        if (status.isError()) {
            // The previous position may have been inactive and left silver as the current colour,
            // so black is set again for the error lines.
            m_lines.setColor(Qt::black);
            showTableError(m_context.dialogs, this, m_lines, status);
            return;
        }
        const paymentstatus::PaymentStatus payment = paymentstatus::decode(status);
        m_lines.setColor(payment.isInactive() ? StatusLines::silver() : QColor(Qt::black));
        m_lines.add(paymentstatus::line(m_position, payment));
        // The loop does not go back to the event loop between calls, so an ordinary update would
        // wait until the reading ends.
        m_lines.repaint();
        advanceGauge(ui->Gauge1, 10);
    }
}

void Tstatpay::Button1Click() {
    const QString fileName = m_context.dialogs.saveFileName(
        this, QStringLiteral("Salvando formas de pagamento"),
        QStringLiteral("Arquivo texto (*.txt)"), QStringLiteral("ECF_pags.txt"));
    if (fileName.isEmpty())
        return;
    if (const std::optional<QString> error =
            writeExport(fileName, paymentstatus::exportLines(m_lines.lines())))
        m_context.dialogs.errorMessage(this, *error);
}

void Tstatpay::Button3Click() {
    // Box and gauge keep their contents, and the next showing starts with them.
    hide();
}

void Tstatpay::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : {ui->Button1, ui->Button2, ui->Button3})
        button->setEnabled(enabled);
}
