#include "status/fiscalmemorydialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "status/memfiscal.h"
#include "ui_fiscalmemorydialog.h"

#include <QButtonGroup>
#include <QRadioButton>

FiscalMemoryDialog::FiscalMemoryDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::FiscalMemoryDialog>()), m_context(context) {
    ui->setupUi(this);
    // White, and everything in 13-pixel Courier.
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::ButtonText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(13);
    setFont(courier);
    // The list's items numbered 0 to 3 in their order, as the mode is computed from them.
    m_mode = new QButtonGroup(ui->RadioGroup1);
    m_mode->setObjectName(QStringLiteral("RadioGroup1Buttons"));
    int id = 0;
    for (QRadioButton* item :
         ui->RadioGroup1->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        m_mode->addButton(item, id++);
    RadioGroup1Click();
    setFixedBorder(false);
    // The mode as it ends up, however it was chosen: a click, Space, the arrows, or a screen
    // reader's toggle (which clicks nothing).
    connect(m_mode, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });
    connect(ui->SpeedButton2, &QPushButton::clicked, this, &FiscalMemoryDialog::SpeedButton2Click);
    connect(ui->SpeedButton1, &QPushButton::clicked, this, &FiscalMemoryDialog::SpeedButton1Click);
}

FiscalMemoryDialog::~FiscalMemoryDialog() = default;

// Coming back to the dialog shows the fields of the mode that is selected, the values that
// "Executar" will send.
void FiscalMemoryDialog::onActivation() {
    RadioGroup1Click();
}

void FiscalMemoryDialog::RadioGroup1Click() {
    const int item = m_mode->checkedId();
    const bool dates = memfiscal::showsDates(item);
    for (QWidget* w : {static_cast<QWidget*>(ui->Label1), static_cast<QWidget*>(ui->Edit1),
                       static_cast<QWidget*>(ui->Label6), static_cast<QWidget*>(ui->Label2),
                       static_cast<QWidget*>(ui->Edit2), static_cast<QWidget*>(ui->Label7)})
        w->setVisible(dates);
    for (QWidget* w : {static_cast<QWidget*>(ui->Label3), static_cast<QWidget*>(ui->Edit3),
                       static_cast<QWidget*>(ui->Label4), static_cast<QWidget*>(ui->Edit4)})
        w->setVisible(!dates);
    ui->Label5->setVisible(memfiscal::showsFile(item));
    ui->Edit5->setVisible(memfiscal::showsFile(item));
}

void FiscalMemoryDialog::SpeedButton2Click() {
    const auto request =
        memfiscal::request(m_mode->checkedId(), ui->Edit1->text(), ui->Edit2->text(),
                           ui->Edit3->text(), ui->Edit4->text(), ui->Edit5->text());
    if (const auto* bad = std::get_if<memfiscal::NotANumber>(&request)) {
        m_context.dialogs.conversionError(this, bad->typed);
        return;
    }
    const auto& r = std::get<memfiscal::Request>(request);
    const int32_t result = m_context.printer.ecfLeitMemFisc(
        r.mode, r.startDate, r.endDate, r.firstReduction, r.lastReduction, r.fileName);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    else
        m_context.dialogs.message(this, QStringLiteral("Operação concluída."));
}

void FiscalMemoryDialog::SpeedButton1Click() {
    hide();
}
