/*
 * Asks the printer for its status when the button is pressed and spreads the answer over the
 * dialog's fields. readStatus() makes one call, cuts the answer at fixed positions and gets the
 * wording from printerstatus. An error answer does not end it at once: if the error number can be
 * read, the state field is still filled.
 */
#include "status/printerstatusdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "status/printerstatus.h"
#include "ui_printerstatusdialog.h"

using printerstatus::Sensor;

PrinterStatusDialog::PrinterStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::PrinterStatusDialog>()), m_context(context) {
    ui->setupUi(this);
    setFixedBorder(true);
    connect(ui->statusButton, &QPushButton::clicked, this, &PrinterStatusDialog::readStatus);
    connect(ui->closeButton, &QPushButton::clicked, this, &PrinterStatusDialog::hide);
}

PrinterStatusDialog::~PrinterStatusDialog() = default;

// Enter asks the printer at once.
void PrinterStatusDialog::onActivation() {
    ui->statusButton->setFocus();
}

void PrinterStatusDialog::readStatus() {
    // Without an answer the state stays unknown: "3" is no state the printer has.
    QString stateNumber = QStringLiteral("3");
    // Emptied before the call, so that an error leaves no values of an earlier reading on display.
    for (QLineEdit* edit :
         {ui->userCountEdit, ui->stateNumberEdit, ui->stateEdit, ui->paperSensorEdit,
          ui->authenticationSensorEdit, ui->drawerSensorEdit})
        edit->clear();

    const StatusText status = m_context.printer.ecfStatusImp();
    if (status.isError()) {
        const QString digits = status.errorDigits();
        const std::optional<int32_t> number = toInt32(digits);
        // Error digits that do not convert end the reading here, with the state field blank as
        // well.
        if (!number) {
            m_context.dialogs.conversionError(this, digits);
            return;
        }
        m_context.dialogs.errorReport(this, *number);
    } else {
        ui->userCountEdit->setText(status.field(1, 2));
        // Takes positions 3 to 5; "100", for example, shows as "em período de venda" in the state
        // field.
        stateNumber = status.field(3, 3);
        ui->stateNumberEdit->setText(stateNumber);
        const std::pair<QLineEdit*, Sensor> sensors[] = {
            {ui->paperSensorEdit, Sensor::Paper},
            {ui->authenticationSensorEdit, Sensor::Authentication},
            {ui->drawerSensorEdit, Sensor::Drawer}};
        for (const auto& [edit, sensor] : sensors)
            edit->setText(printerstatus::sensorText(
                sensor, status.field(printerstatus::sensorPosition(sensor), 1)));
    }

    // Both paths meet here. After a reported error the "3" set at the start gives "EM ESTADO
    // DESCONHECIDO".
    const std::optional<int32_t> state = toInt32(stateNumber);
    if (!state) {
        m_context.dialogs.conversionError(this, stateNumber);
        return;
    }
    ui->stateEdit->setText(printerstatus::stateMeaning(*state));
}
