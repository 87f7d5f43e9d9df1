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
    connect(ui->Button1, &QPushButton::clicked, this, &PrinterStatusDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &PrinterStatusDialog::hide);
}

PrinterStatusDialog::~PrinterStatusDialog() = default;

// Enter asks the printer at once.
void PrinterStatusDialog::onActivation() {
    ui->Button1->setFocus();
}

void PrinterStatusDialog::Button1Click() {
    // Without an answer the state stays unknown: "3" is no state the printer has.
    QString stateNumber = QStringLiteral("3");
    for (QLineEdit* edit : {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6})
        edit->clear();

    const StatusText status = m_context.printer.ecfStatusImp();
    if (status.isError()) {
        const QString digits = status.errorDigits();
        const std::optional<int32_t> number = toInt32(digits);
        if (!number) {
            m_context.dialogs.conversionError(this, digits);
            return;
        }
        m_context.dialogs.errorReport(this, *number);
    } else {
        ui->Edit1->setText(status.field(1, 2));
        stateNumber = status.field(3, 3);
        ui->Edit2->setText(stateNumber);
        const std::pair<QLineEdit*, Sensor> sensors[] = {{ui->Edit4, Sensor::Paper},
                                                         {ui->Edit5, Sensor::Authentication},
                                                         {ui->Edit6, Sensor::Drawer}};
        for (const auto& [edit, sensor] : sensors)
            edit->setText(printerstatus::sensorText(
                sensor, status.field(printerstatus::sensorPosition(sensor), 1)));
    }

    const std::optional<int32_t> state = toInt32(stateNumber);
    if (!state) {
        m_context.dialogs.conversionError(this, stateNumber);
        return;
    }
    ui->Edit3->setText(printerstatus::stateMeaning(*state));
}
