/*
 * Asks the printer for its identification when the status button is clicked and cuts the one
 * answer into four fields. An error answer goes to reportErrorAnswer and leaves the fields as they
 * were.
 */
#include "status/equipmentstatusdialog.h"

#include "driver/printer.h"
#include "status/erroranswer.h"
#include "ui_equipmentstatusdialog.h"

#include <QStyle>

EquipmentStatusDialog::EquipmentStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::EquipmentStatusDialog>()), m_context(context) {
    // Creates the child widgets, so it must come before any use of them through ui.
    ui->setupUi(this);
    ui->printerImageLabel->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    setFixedBorder(true);
    leaveTextUnselected(); // the fields are read, never typed over
    connect(ui->statusButton, &QPushButton::clicked, this, &EquipmentStatusDialog::readStatus);
    connect(ui->okButton, &QPushButton::clicked, this, &EquipmentStatusDialog::hide);
}

EquipmentStatusDialog::~EquipmentStatusDialog() = default;

void EquipmentStatusDialog::readStatus() {
    const StatusText status = m_context.printer.ecfStatusEquipo();
    if (status.isError()) {
        reportErrorAnswer(m_context.dialogs, this, status);
        return;
    }
    // The four fields follow one another without gaps: positions 1-10, 11-25, 26-29 and 30-38.
    ui->makeEdit->setText(status.field(1, 10));
    ui->modelEdit->setText(status.field(11, 15));
    ui->versionEdit->setText(status.field(26, 4));
    ui->serialNumberEdit->setText(status.field(30, 9));
}
