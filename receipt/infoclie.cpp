/*
 * Takes two numbers from the form and hands them to the printer together when Button1 is clicked.
 * A result other than zero is reported, and the form stays open in both cases so that the operator
 * can correct and resend.
 */
#include "receipt/infoclie.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_infoclie.h"

#include <QStyle>

Tinformcliente::Tinformcliente(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Tinformcliente>()), m_context(context) {
    ui->setupUi(this);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    setNoDefaultButton(); // Enter in a number sends nothing
    connect(ui->Button1, &QPushButton::clicked, this, &Tinformcliente::Button1Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &Tinformcliente::BitBtn1Click);
}

Tinformcliente::~Tinformcliente() = default;

// The numbers go as typed; the printer checks them.
void Tinformcliente::Button1Click() {
    const int32_t result = m_context.printer.ecfInfoCliente(ui->Edit1->text(), ui->Edit2->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

// Hiding sends nothing and does not clear the fields.
void Tinformcliente::BitBtn1Click() {
    hide();
}
