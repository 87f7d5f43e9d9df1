#include "receipt/linkedreceiptdialog.h"

#include "driver/printer.h"
#include "receipt/paymentlines.h"
#include "shell/dialogs.h"
#include "ui_linkedreceiptdialog.h"

#include <QStyle>

namespace {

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
    ui->ComboBox1->addItems(positions());
    ui->ComboBox1->setCurrentIndex(-1);
    ui->Memo1->setPlainText(
        QStringLiteral("Leia com ATENÇÃO:\n"
                       "\n"
                       "1) Informe o valor sem vírgula ou ponto. Por exemplo: R$23,45 deverá \n"
                       "   ser digitado como \"2345\"  (obviamente, sem as aspas)\n"
                       "2) O Contador de Ordem de Operação (COO) deve ser preenchido com \n"
                       "   zeros à esquerda. Por exemplo: \"000203\""));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &LinkedReceiptDialog::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &LinkedReceiptDialog::BitBtn1Click);
}

LinkedReceiptDialog::~LinkedReceiptDialog() = default;

// Nothing is checked here: the printer says what it thinks of the COO, position and amount. With
// no position chosen the index -1 goes as "0-1", which the printer refuses.
void LinkedReceiptDialog::BitBtn2Click() {
    const QString coo = ui->Edit2->text();
    const QString amount = ui->Edit1->text();
    const QString position = paymentlines::position(ui->ComboBox1->currentIndex());
    // A header printed earlier is as good as one printed now.
    const int32_t header = m_context.printer.ecfImpCab(0);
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

void LinkedReceiptDialog::BitBtn1Click() {
    hide();
}
