/*
 * Pays an open receipt in three stages: ask the printer which payment positions are active, read
 * the subtotal, then send the payments that globalpayment works out. Each stage runs only if the
 * one before gave a result; an empty optional means that its error has already been shown. The
 * printer is asked for the subtotal only once at least one active position is known.
 */
#include "tools/globalpaymentdialog.h"

#include "driver/conversion.h"
#include "driver/paytypestatus.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "tools/globalpayment.h"
#include "tools/look.h"
#include "ui_globalpaymentdialog.h"

#include <QButtonGroup>
#include <QStyle>

namespace {

// The values double as button ids in m_choice; checkedId gives -1 when no option is checked, which
// pays exactly.
enum Choice { ExactPayment = 0, GiveChange = 1 };

} // namespace

GlobalPaymentDialog::GlobalPaymentDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::GlobalPaymentDialog>()), m_context(context) {
    ui->setupUi(this);
    paintDialog(this, Qt::white, Qt::black);
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48));
    // The group belongs to its Qt parent amountChoice, so m_choice is never deleted here.
    m_choice = new QButtonGroup(ui->amountChoice);
    m_choice->setObjectName(QStringLiteral("amountChoiceButtons"));
    m_choice->addButton(ui->exactPaymentOption, ExactPayment);
    m_choice->addButton(ui->changeOption, GiveChange);
    connect(ui->runButton, &QPushButton::clicked, this, &GlobalPaymentDialog::payEveryPosition);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

GlobalPaymentDialog::~GlobalPaymentDialog() = default;

void GlobalPaymentDialog::payEveryPosition() {
    // Both buttons stay disabled during the run and are enabled again at its single end, so an
    // early return from this method would leave them dead.
    ui->runButton->setEnabled(false);
    ui->cancelButton->setEnabled(false);
    showStep(QStringLiteral("Obtendo pagamentos ativos..."));
    const std::optional<QVector<int>> active = activePositions();
    showStep(QStringLiteral("             Verificando subtotal..."));
    std::optional<int64_t> subtotal;
    // Three cases: no value was reported already, an empty list gets its own message below, and a
    // filled list goes on to the subtotal.
    if (active && !active->isEmpty())
        subtotal = readSubtotal();
    else if (active)
        m_context.dialogs.message(this, QStringLiteral("Nenhuma forma de pagamento ativa."));
    showStep(QStringLiteral("Efetuando pagamentos..."));
    if (subtotal)
        pay(*subtotal, *active);
    ui->runButton->setEnabled(true);
    ui->cancelButton->setEnabled(true);
}

std::optional<QVector<int>> GlobalPaymentDialog::activePositions() {
    ui->positionsProgress->setRange(0, paymentstatus::kPositions);
    ui->positionsProgress->setValue(0);
    QVector<int> active;
    for (int position = 0; position < paymentstatus::kPositions; ++position) {
        const StatusText status = m_context.printer.ecfStatusPayTypes(position);
        if (status.isError()) {
            // One error answer discards the positions found so far, since a share computed over an
            // incomplete list would be wrong.
            reportErrorAnswer(status.errorDigits());
            return std::nullopt;
        }
        if (paymentstatus::decode(status).isActive())
            active.append(position);
        ui->positionsProgress->setValue(position + 1);
        ui->positionsProgress->repaint();
    }
    return active;
}

std::optional<int64_t> GlobalPaymentDialog::readSubtotal() {
    const StatusText info = m_context.printer.ecfInfosCupom(1);
    if (info.isError()) {
        reportErrorAnswer(info.errorDigits());
        return std::nullopt;
    }
    const QString field = info.field(1, 21);
    const auto cents = globalpayment::subtotalCents(field);
    if (!cents)
        m_context.dialogs.errorMessage(
            this, QStringLiteral("'%1' não é um valor de ponto flutuante válido.").arg(field));
    return cents;
}

void GlobalPaymentDialog::pay(int64_t subtotalCents, const QVector<int>& positions) {
    const bool change = m_choice->checkedId() == GiveChange;
    // The amounts are fixed before the first one is sent, so the last payment fits only if the
    // earlier ones were accepted.
    for (const globalpayment::Payment& payment :
         globalpayment::payments(subtotalCents, positions, change)) {
        const int32_t result =
            m_context.printer.ecfPagamento(0, payment.position, payment.amount, 0);
        if (result > 0) {
            m_context.dialogs.errorReport(this, result);
            // Nothing takes back the payments sent before this one.
            return;
        }
    }
}

void GlobalPaymentDialog::showStep(const QString& text) {
    ui->stepLabel->setText(text);
    ui->stepLabel->repaint();
}

void GlobalPaymentDialog::reportErrorAnswer(const QString& digits) {
    // Digits that do not convert to a number are reported as error 0.
    m_context.dialogs.errorReport(this, toInt32(digits).value_or(0));
}
