/*
 * Programs one type of non-fiscal receipt from the choices in the form. The program button runs a
 * slot that gathers position, link kind and description, reports what is lacking, and turns the
 * check boxes into letters for the printer call. After a success the operator chooses between
 * staying in the dialog for another receipt and closing it.
 */
#include "programming/nonfiscaldocumentdialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_nonfiscaldocumentdialog.h"

#include <QStyle>

namespace {

// The printer call takes its yes/no options as the letters "S" and "N".
QString flag(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

NonFiscalDocumentDialog::NonFiscalDocumentDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::NonFiscalDocumentDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->programButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->programButton, &QPushButton::clicked, this,
            &NonFiscalDocumentDialog::programDocumentType);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

NonFiscalDocumentDialog::~NonFiscalDocumentDialog() = default;

// Every check reports, then nothing is sent if one failed. The kind of link is the two digits of
// the chosen item ("Pagamento 07" is 07, "à Cupom (99)" is 99), "00" when none applies.
void NonFiscalDocumentDialog::programDocumentType() {
    bool failed = false;
    const QString position = ui->positionList->currentText();
    // Index -1 means no selection; the text read above is then not sent, because the flag stops
    // the method first.
    if (ui->positionList->currentIndex() < 0) {
        m_context.dialogs.message(this, QStringLiteral("Nenhuma posição foi selecionada."));
        failed = true;
    }
    QString link = QStringLiteral("00");
    // The row number decides the code, not the text of the item, so the list must hold the
    // payments 00 to 19 in order, followed by the fiscal receipt item.
    const int linkItem = ui->linkKindList->currentIndex();
    if (linkItem >= 20) {
        link = QStringLiteral("99");
    } else if (linkItem >= 0) {
        // Pads to two decimal digits: row 7 gives "07" and row 12 gives "12".
        link = QStringLiteral("%1").arg(linkItem, 2, 10, QLatin1Char('0'));
    } else if (ui->linkedCheck->isChecked()) {
        // A missing link kind is an error only when the linked box is ticked; otherwise "00"
        // stands.
        m_context.dialogs.message(
            this, QStringLiteral("Você definiu como sendo um comprovante vinculado, mas não "
                                 "definiu a espécie de vínculo."));
        failed = true;
    }
    const QString description = ui->descriptionEdit->text();
    if (description.isEmpty()) {
        m_context.dialogs.message(this, QStringLiteral("Campo da descrição precisa ser preechido"));
        failed = true;
    }
    if (failed)
        return;

    const int32_t result = m_context.printer.ecfProgNFComprov(
        position, description, flag(ui->discountCheck), flag(ui->surchargeCheck),
        flag(ui->cancellationCheck), flag(ui->paymentRequiredCheck), flag(ui->linkedCheck), link);
    // Code 79 gets an extra explanation first and then the normal error report too. After either
    // kind of failure the dialog stays open with its entries, so the operator can try again.
    if (result != 0) {
        if (result == 79)
            m_context.dialogs.message(
                this, QStringLiteral("Este erro indica uma falha de comunicação. Verifique se a "
                                     "impressora é, de fato, uma Orvane modelo 3.0"));
        m_context.dialogs.errorReport(this, result);
        return;
    }
    const auto answer =
        m_context.dialogs.confirm(this, QStringLiteral("A programação foi efetuada com sucesso! "
                                                       "Deseja programar outro comprovante?"));
    // Only an explicit No closes the dialog; any other answer leaves it open with the fields
    // unchanged.
    if (answer == Dialogs::Answer::No)
        hide();
}
