/*
 * Asks for the printer model on each activation, then fills a cheque with the printer function
 * that fits the answer. The answer is kept in m_model until the next activation and, with the
 * version 3.00 mark, selects one of three printer calls. The bank code is converted first, so a
 * bad one stops the work before anything reaches the printer.
 */
#include "receipt/chequesdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "receipt/cheques.h"
#include "shell/dialogs.h"
#include "ui_chequesdialog.h"

ChequesDialog::ChequesDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ChequesDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->bankList->addItems(cheques::banks());
    // Adding items to an empty combo box selects the first one; clearing the selection afterwards
    // keeps that bank from being sent without having been chosen.
    ui->bankList->setCurrentIndex(-1);
    setFixedBorder(true);
    connect(ui->okButton, &QPushButton::clicked, this, &ChequesDialog::fillCheque);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

ChequesDialog::~ChequesDialog() = default;

// A box closed without an answer counts as No, as any answer but Yes does.
void ChequesDialog::onActivation() {
    const bool belmar =
        m_context.dialogs.confirm(this, QStringLiteral("Deseja preecher cheque na Belmar?")) ==
        Dialogs::Answer::Yes;
    m_model = belmar ? cheques::Belmar : cheques::Corsel;
    ui->version300Check->setEnabled(belmar); // its mark is kept, and read for the Belmar model only
}

void ChequesDialog::fillCheque() {
    const QString code = cheques::bankCode(ui->bankList->currentText());
    const auto bank = toInt32(code);
    if (!bank) {
        m_context.dialogs.conversionError(this, code);
        return;
    }
    const QString amount = ui->amountEdit->text();
    const QString payee = ui->payeeEdit->text();
    // The clock is read once, so the date shown and the date sent cannot differ.
    const QDate today = m_clock().date();
    int32_t result = 0;
    // The model is tested too because the mark may still be set, though disabled, after a switch
    // to the other model.
    if (m_model == cheques::Belmar && ui->version300Check->isChecked()) {
        const QString date = cheques::longDate(today);
        m_context.dialogs.message(this, date);
        result = m_context.printer.ecfChequeBelmar300(
            *bank, amount, payee, cheques::city(), date, cheques::specialField(),
            cheques::currencySingular(), cheques::currencyPlural());
    } else if (m_model == cheques::Belmar) {
        result = m_context.printer.ecfImpCheque(*bank, amount, payee, cheques::city(),
                                                cheques::shortDate(today), cheques::specialField());
    } else {
        result = m_context.printer.ecfImpChequeCorsel(*bank, amount, payee, cheques::city(),
                                                      cheques::shortDate(today),
                                                      cheques::specialField());
    }
    // Shared by all three calls: zero is success and shows nothing.
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}
