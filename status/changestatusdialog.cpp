/*
 * Queries the printer when the status button is clicked and splits the fixed-position answer into
 * two fields. The close button only hides the dialog, so the values last read stay in it.
 */
#include "status/changestatusdialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "status/statustable.h"
#include "ui_changestatusdialog.h"

ChangeStatusDialog::ChangeStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ChangeStatusDialog>()), m_context(context) {
    ui->setupUi(this);
    setFixedBorder(false);
    connect(ui->statusButton, &QPushButton::clicked, this, &ChangeStatusDialog::readStatus);
    connect(ui->closeButton, &QPushButton::clicked, this, &ChangeStatusDialog::hide);
}

ChangeStatusDialog::~ChangeStatusDialog() = default;

// This one reports an error answer with the plain message and its three characters.
void ChangeStatusDialog::readStatus() {
    const StatusText status = m_context.printer.ecfStatusTroco();
    if (status.isError()) {
        m_context.dialogs.message(this, statustable::errorLine(status));
        return;
    }
    // The fields adjoin, at positions 1-21 and 22-42 counted from 1. An error answer returns
    // before this, leaving both as they were.
    ui->descriptionEdit->setText(status.field(1, 21));
    ui->accumulatedEdit->setText(status.field(22, 21));
}
