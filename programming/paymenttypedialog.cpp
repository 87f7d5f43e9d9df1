#include "programming/paymenttypedialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_paymenttypedialog.h"

#include <QStyle>

PaymentTypeDialog::PaymentTypeDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::PaymentTypeDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &PaymentTypeDialog::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::hide);
}

PaymentTypeDialog::~PaymentTypeDialog() = default;

// With no position chosen the first one, "00", is programmed. After a success the operator
// either goes on with the next payment type (the description ready to be retyped) or is done.
void PaymentTypeDialog::BitBtn2Click() {
    const QString position =
        ui->ComboBox1->currentIndex() < 0 ? QStringLiteral("00") : ui->ComboBox1->currentText();
    const int32_t result = m_context.printer.ecfPayPatterns(position, ui->Edit1->text());
    if (result != 0) {
        m_context.dialogs.errorReport(this, result);
        return;
    }
    const auto answer =
        m_context.dialogs.confirm(this, QStringLiteral("A programação foi efetuada com sucesso! "
                                                       "Deseja programar outro pagamento?"));
    if (answer == Dialogs::Answer::Yes) {
        ui->Edit1->setFocus();
        ui->Edit1->selectAll();
    } else if (answer == Dialogs::Answer::No) {
        hide();
    }
}
