#include "receipt/clientinfodialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_clientinfodialog.h"

#include <QStyle>

ClientInfoDialog::ClientInfoDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ClientInfoDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    setNoDefaultButton(); // Enter in a number sends nothing
    connect(ui->Button1, &QPushButton::clicked, this, &ClientInfoDialog::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ClientInfoDialog::BitBtn1Click);
}

ClientInfoDialog::~ClientInfoDialog() = default;

// The numbers go as typed; the printer checks them.
void ClientInfoDialog::Button1Click() {
    const int32_t result = m_context.printer.ecfInfoCliente(ui->Edit1->text(), ui->Edit2->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

void ClientInfoDialog::BitBtn1Click() {
    hide();
}
