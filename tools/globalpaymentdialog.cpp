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

enum Choice { ExactPayment = 0, GiveChange = 1 };

} // namespace

GlobalPaymentDialog::GlobalPaymentDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::GlobalPaymentDialog>()), m_context(context) {
    ui->setupUi(this);
    paintDialog(this, Qt::white, Qt::black);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48));
    m_choice = new QButtonGroup(ui->RadioGroup1);
    m_choice->setObjectName(QStringLiteral("RadioGroup1Buttons"));
    m_choice->addButton(ui->RadioGroup1Item0, ExactPayment);
    m_choice->addButton(ui->RadioGroup1Item1, GiveChange);
    connect(ui->Button1, &QPushButton::clicked, this, &GlobalPaymentDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &GlobalPaymentDialog::Button2Click);
}

GlobalPaymentDialog::~GlobalPaymentDialog() = default;

void GlobalPaymentDialog::Button1Click() {
    ui->Button1->setEnabled(false);
    ui->Button2->setEnabled(false);
    setProgress(QStringLiteral("Obtendo pagamentos ativos..."));
    const std::optional<QVector<int>> active = activePositions();
    setProgress(QStringLiteral("             Verificando subtotal..."));
    std::optional<int64_t> subtotal;
    if (active && !active->isEmpty())
        subtotal = readSubtotal();
    else if (active)
        m_context.dialogs.message(this, QStringLiteral("Nenhuma forma de pagamento ativa."));
    setProgress(QStringLiteral("Efetuando pagamentos..."));
    if (subtotal)
        pay(*subtotal, *active);
    ui->Button1->setEnabled(true);
    ui->Button2->setEnabled(true);
}

std::optional<QVector<int>> GlobalPaymentDialog::activePositions() {
    ui->ProgressBar1->setRange(0, paymentstatus::kPositions);
    ui->ProgressBar1->setValue(0);
    QVector<int> active;
    for (int position = 0; position < paymentstatus::kPositions; ++position) {
        const StatusText status = m_context.printer.ecfStatusPayTypes(position);
        if (status.isError()) {
            reportErrorAnswer(status.errorDigits());
            return std::nullopt;
        }
        if (paymentstatus::decode(status).isActive())
            active.append(position);
        ui->ProgressBar1->setValue(position + 1);
        ui->ProgressBar1->repaint();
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
    for (const globalpayment::Payment& payment :
         globalpayment::payments(subtotalCents, positions, change)) {
        const int32_t result =
            m_context.printer.ecfPagamento(0, payment.position, payment.amount, 0);
        if (result > 0) {
            m_context.dialogs.errorReport(this, result);
            return;
        }
    }
}

void GlobalPaymentDialog::setProgress(const QString& text) {
    ui->Label1->setText(text);
    ui->Label1->repaint();
}

void GlobalPaymentDialog::reportErrorAnswer(const QString& digits) {
    m_context.dialogs.errorReport(this, toInt32(digits).value_or(0));
}

void GlobalPaymentDialog::Button2Click() {
    hide();
}
