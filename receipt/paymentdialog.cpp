#include "receipt/paymentdialog.h"

#include "driver/printer.h"
#include "receipt/commerciallines.h"
#include "receipt/paymentlines.h"
#include "receipt/radiogroup.h"
#include "shell/dialogs.h"
#include "shell/formregistry.h"
#include "ui_paymentdialog.h"

#include <QButtonGroup>
#include <QStyle>

PaymentDialog::PaymentDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::PaymentDialog>()), m_context(context) {
    ui->setupUi(this);
    m_closingLines = radioGroup(ui->closingLinesChoice);
    ui->paymentTypeList->addItems(paymentlines::positionEntries());
    ui->okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(false);
    setFirstControl(ui->amountEdit); // the amount: digits typed at once must not go to the list
    connect(ui->okButton, &QPushButton::clicked, this, &PaymentDialog::pay);
    connect(ui->commercialLinesCheck, &QCheckBox::toggled, this,
            &PaymentDialog::offerCommercialLines);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

PaymentDialog::~PaymentDialog() = default;

void PaymentDialog::onActivation() {
    ui->amountEdit->selectAll(); // typing replaces the previous amount
    ui->paymentTypeList->setCurrentIndex(0);
    const StatusText status = m_context.printer.ecfStatusCupom(1);
    if (status.isError()) {
        m_context.dialogs.message(this, QStringLiteral("A impressora não está respondendo."));
        return;
    }
    ui->subtotalLabel->setText(paymentlines::subtotal(status));
}

void PaymentDialog::pay() {
    const QString amount = ui->amountEdit->text();
    if (amount.isEmpty()) {
        // Nothing was registered, so nothing may be printed as if it had been.
        m_context.dialogs.message(this, QStringLiteral("Você precisa informar um valor"));
        return;
    }
    const int32_t closingLines = m_closingLines->checkedId();
    // A checked "Cancela pagamento anterior" asks the printer to undo the previous payment.
    const int32_t cancelPrevious = ui->cancelPreviousCheck->isChecked() ? 1 : 0;
    const int32_t result = m_context.printer.ecfPagamento(
        cancelPrevious, paymentlines::position(ui->paymentTypeList->currentIndex()), amount,
        closingLines);
    if (result != 0) {
        m_context.dialogs.errorReport(this, result);
        return;
    }
    if (cancelPrevious) {
        // No payment was made, so nothing follows it; the next OK is a payment again.
        ui->cancelPreviousCheck->setChecked(false);
        return;
    }
    // The closing lines are a courtesy; a refused one does not undo the payment.
    for (const QString& line : paymentlines::closingLines(closingLines))
        m_context.printer.ecfImpLinha(line);
    printCommercialLines();
}

// Prints the lines saved in the file, not what the commercial lines dialog may show unsaved.
void PaymentDialog::printCommercialLines() {
    if (!ui->commercialLinesCheck->isChecked() || !commerciallines::exists())
        return;
    const auto lines = commerciallines::read();
    if (!lines) {
        m_context.dialogs.errorMessage(this, commerciallines::readErrorText());
        return;
    }
    // The first line tells whether the printer takes commercial lines at all now.
    const int32_t result = m_context.printer.ecfImpLinha(lines->at(0));
    if (result != 0) {
        m_context.dialogs.errorReport(this, result);
        return;
    }
    for (int i = 1; i < commerciallines::Count; ++i)
        m_context.printer.ecfImpLinha(lines->at(i));
}

void PaymentDialog::offerCommercialLines() {
    if (!ui->commercialLinesCheck->isChecked() || commerciallines::exists())
        return;
    const auto answer = m_context.dialogs.confirm(
        this, QStringLiteral("Não existem linhas comerciais cadastradas em seu disco. Você "
                             "gostaria de cadastrá-las agora?"));
    if (answer == Dialogs::Answer::Yes)
        m_context.registry.show(QStringLiteral("CommercialLinesDialog"));
}
