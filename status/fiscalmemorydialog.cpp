/*
 * Lets the operator choose one of the reading modes, shows the fields that mode uses, and sends
 * the typed values to the printer. The checked button's id drives both steps: showModeFields
 * derives the visible fields from it, and readFiscalMemory passes it to memfiscal::request, which
 * gives either the printer's arguments or the text that is not a number. Each execution that
 * reaches the printer ends in one message, of error or of completion.
 */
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
    // The text colours are set along with the white background, since a desktop's dark theme would
    // otherwise leave light text on white.
    white.setColor(QPalette::WindowText, Qt::black);
    white.setColor(QPalette::ButtonText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(13);
    setFont(courier);
    // The list's items numbered 0 to 3 in their order, as the mode is computed from them.
    m_mode = new QButtonGroup(ui->modeChoice);
    m_mode->setObjectName(QStringLiteral("modeChoiceButtons"));
    int id = 0;
    // Direct children come in the order they were added to the parent, so reordering the buttons
    // in the form changes their ids and with them the mode each one selects.
    for (QRadioButton* item :
         ui->modeChoice->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        m_mode->addButton(item, id++);
    // Needs the ids given above, and brings the fields in line with the initial choice, for which
    // no toggle reaches this dialog.
    showModeFields();
    setFixedBorder(false);
    // The mode as it ends up, however it was chosen: a click, Space, the arrows, or a screen
    // reader's toggle (which clicks nothing).
    connect(m_mode, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // Changing the choice toggles two buttons, the old one off and the new one on; reacting to
        // the second alone updates the fields once.
        if (checked)
            showModeFields();
    });
    connect(ui->executeButton, &QPushButton::clicked, this, &FiscalMemoryDialog::readFiscalMemory);
    connect(ui->closeButton, &QPushButton::clicked, this, &FiscalMemoryDialog::hide);
}

FiscalMemoryDialog::~FiscalMemoryDialog() = default;

// Coming back to the dialog shows the fields of the mode that is selected, the values that
// "Executar" will send.
void FiscalMemoryDialog::onActivation() {
    showModeFields();
}

void FiscalMemoryDialog::showModeFields() {
    const int item = m_mode->checkedId();
    const bool dates = memfiscal::showsDates(item);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->startDateLabel), static_cast<QWidget*>(ui->startDateEdit),
          static_cast<QWidget*>(ui->startDateFormatLabel), static_cast<QWidget*>(ui->endDateLabel),
          static_cast<QWidget*>(ui->endDateEdit), static_cast<QWidget*>(ui->endDateFormatLabel)})
        w->setVisible(dates);
    for (QWidget* w : {static_cast<QWidget*>(ui->firstReductionLabel),
                       static_cast<QWidget*>(ui->firstReductionEdit),
                       static_cast<QWidget*>(ui->lastReductionLabel),
                       static_cast<QWidget*>(ui->lastReductionEdit)})
        w->setVisible(!dates);
    ui->fileNameLabel->setVisible(memfiscal::showsFile(item));
    ui->fileNameEdit->setVisible(memfiscal::showsFile(item));
}

void FiscalMemoryDialog::readFiscalMemory() {
    // All the texts are passed, those of hidden fields included, as hiding a field doesn't clear
    // it.
    const auto request = memfiscal::request(
        m_mode->checkedId(), ui->startDateEdit->text(), ui->endDateEdit->text(),
        ui->firstReductionEdit->text(), ui->lastReductionEdit->text(), ui->fileNameEdit->text());
    if (const auto* bad = std::get_if<memfiscal::NotANumber>(&request)) {
        m_context.dialogs.conversionError(this, bad->typed);
        return;
    }
    // The early return above has dealt with the other alternative; std::get would throw on it.
    const auto& r = std::get<memfiscal::Request>(request);
    const int32_t result = m_context.printer.ecfLeitMemFisc(
        r.mode, r.startDate, r.endDate, r.firstReduction, r.lastReduction, r.fileName);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    else
        m_context.dialogs.message(this, QStringLiteral("Operação concluída."));
}
