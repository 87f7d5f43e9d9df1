#include "status/equipmentstatusdialog.h"

#include "driver/printer.h"
#include "status/erroranswer.h"
#include "ui_equipmentstatusdialog.h"

#include <QStyle>

EquipmentStatusDialog::EquipmentStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::EquipmentStatusDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    setFixedBorder(true);
    leaveTextUnselected(); // the fields are read, never typed over
    connect(ui->Button2, &QPushButton::clicked, this, &EquipmentStatusDialog::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &EquipmentStatusDialog::hide);
}

EquipmentStatusDialog::~EquipmentStatusDialog() = default;

void EquipmentStatusDialog::Button2Click() {
    const StatusText status = m_context.printer.ecfStatusEquipo();
    if (status.isError()) {
        reportErrorAnswer(m_context.dialogs, this, status);
        return;
    }
    ui->Edit1->setText(status.field(1, 10));
    ui->Edit2->setText(status.field(11, 15));
    ui->Edit3->setText(status.field(26, 4));
    ui->Edit4->setText(status.field(30, 9));
}
