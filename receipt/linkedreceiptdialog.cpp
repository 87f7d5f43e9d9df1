/*
 * Opens a linked non-fiscal receipt in two printer calls, the header and then the receipt itself.
 * The constructor fills the position list and wires the buttons, and openLinkedReceipt does the
 * rest from the texts as typed. The second call is reached only when the header is in place. Every
 * outcome is reported to the operator and then the dialog hides.
 */
#include "receipt/linkedreceiptdialog.h"

#include "driver/printer.h"
#include "receipt/paymentlines.h"
#include "shell/dialogs.h"
#include "ui_linkedreceiptdialog.h"

#include <QStyle>

namespace {

// The one non-zero result of ecfImpCab that openLinkedReceipt accepts as success.
constexpr int32_t HeaderAlreadyPrinted = 68;

QStringList positions() {
    QStringList entries;
    for (int index = 0; index < paymentlines::Positions; ++index)
        entries << paymentlines::position(index);
    return entries;
}

} // namespace

LinkedReceiptDialog::LinkedReceiptDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::LinkedReceiptDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->positionList->addItems(positions());
    // Filling an empty combo box selects its first entry, so the choice is cleared afterwards; the
    // operator has to pick a position.
    ui->positionList->setCurrentIndex(-1);
    ui->instructionsText->setPlainText(
        QStringLiteral("Leia com ATENÇÃO:\n"
                       "\n"
                       "1) Informe o valor sem vírgula ou ponto. Por exemplo: R$23,45 deverá \n"
                       "   ser digitado como \"2345\"  (obviamente, sem as aspas)\n"
                       "2) O Contador de Ordem de Operação (COO) deve ser preenchido com \n"
                       "   zeros à esquerda. Por exemplo: \"000203\""));
    ui->okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->okButton, &QPushButton::clicked, this, &LinkedReceiptDialog::openLinkedReceipt);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

// Defined here, where the Ui class is complete: the unique_ptr cannot delete the type the header
// only declares.
LinkedReceiptDialog::~LinkedReceiptDialog() = default;

// Nothing is checked here: the printer says what it thinks of the COO, position and amount. With
// no position chosen the index -1 goes as "0-1", which the printer refuses.
void LinkedReceiptDialog::openLinkedReceipt() {
    const QString coo = ui->cooEdit->text();
    const QString amount = ui->amountEdit->text();
    const QString position = paymentlines::position(ui->positionList->currentIndex());
    // A header printed earlier is as good as one printed now.
    const int32_t header = m_context.printer.ecfImpCab(0);
    // Results 0 and 68 go on to the receipt; any other stops here, and its number is shown.
    if (header != 0 && header != HeaderAlreadyPrinted) {
        m_context.dialogs.message(this, QStringLiteral("Ocorreu o seguinte erro: %1").arg(header));
    } else if (const int32_t result = m_context.printer.ecfInicCNFVinculado(coo, position, amount);
               result != 0) {
        m_context.dialogs.errorReport(this, result);
    } else {
        m_context.dialogs.message(this, QStringLiteral("Concluído com sucesso!"));
    }
    hide();
}
