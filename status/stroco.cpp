/*
 * Fetches the change totalizer on request and splits the answer into two adjoining texts of 21
 * characters, 1-21 and 22-42, one for each edit.
 */
#include "status/stroco.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "status/statustable.h"
#include "ui_stroco.h"

Ttroco::Ttroco(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Ttroco>()), m_context(context) {
    ui->setupUi(this);
    setFixedBorder(false);
    connect(ui->Button2, &QPushButton::clicked, this, &Ttroco::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &Ttroco::hide);
}

Ttroco::~Ttroco() = default;

// This one reports an error answer with the plain message and its three characters.
void Ttroco::Button2Click() {
    const StatusText status = m_context.printer.ecfStatusTroco();
    if (status.isError()) {
        // Returning here leaves both edits untouched, so the values of an earlier reading stay
        // visible after the message.
        m_context.dialogs.message(this, statustable::errorLine(status));
        return;
    }
    ui->Edit1->setText(status.field(1, 21));
    ui->Edit2->setText(status.field(22, 21));
}
