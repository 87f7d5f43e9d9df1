#include "programming/datetimedialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_datetimedialog.h"

#include <QStyle>
#include <QTime>
#include <optional>

namespace {

// A time box: empty is an omission, a text that is no number is the conversion error (nothing
// further is checked), a number counts when it lies in [0, limit).
struct TimeValue {
    bool converted = true;
    std::optional<int32_t> value;
};

TimeValue timeValue(const QString& text, int32_t limit) {
    if (text.isEmpty())
        return {};
    const std::optional<int32_t> number = toInt32(text);
    if (!number)
        return {false, std::nullopt};
    if (*number < 0 || *number >= limit)
        return {};
    return {true, number};
}

} // namespace

DateTimeDialog::DateTimeDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::DateTimeDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->setClockButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->setClockButton, &QPushButton::clicked, this, &DateTimeDialog::setClock);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

DateTimeDialog::~DateTimeDialog() = default;

// The new time starts from the computer's clock, always as hours, minutes and seconds of two
// digits; the printer's own clock is shown beside it.
void DateTimeDialog::onActivation() {
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    ui->hoursEdit->setText(now.mid(0, 2));
    ui->minutesEdit->setText(now.mid(3, 2));
    ui->secondsEdit->setText(now.mid(6, 2));

    const StatusText status = m_context.printer.ecfStatusCupom(1);
    if (status.isError()) {
        m_context.dialogs.message(this, QStringLiteral("Ocorreu o erro de número ") +
                                            status.errorDigits());
        ui->printerTimeLabel->setText(QStringLiteral(" ----- "));
        ui->printerDateLabel->setText(QStringLiteral(" ----- "));
        return;
    }
    ui->printerTimeLabel->setText(status.field(12, 6));
    ui->printerDateLabel->setText(status.field(18, 8));
}

// The year goes to the printer as its last two digits: the list starts at 2000.
void DateTimeDialog::setClock() {
    const std::pair<QLineEdit*, int32_t> boxes[] = {
        {ui->hoursEdit, 24}, {ui->minutesEdit, 60}, {ui->secondsEdit, 60}};
    std::optional<int32_t> time[3];
    for (int i = 0; i < 3; ++i) {
        const TimeValue value = timeValue(boxes[i].first->text(), boxes[i].second);
        if (!value.converted) {
            m_context.dialogs.conversionError(this, boxes[i].first->text());
            return;
        }
        time[i] = value.value;
    }
    const int day = ui->dayList->currentIndex();
    const int month = ui->monthList->currentIndex();
    const int year = ui->yearList->currentIndex();
    if (!time[0] || !time[1] || !time[2] || day < 0 || month < 0 || year < 0) {
        m_context.dialogs.message(
            this, QStringLiteral("Alguma informação foi omitida, não selecionada ou é inválida. "
                                 "Por favor, revise os dados entrados."));
        return;
    }
    const int32_t result =
        m_context.printer.ecfAcertaData(day + 1, month + 1, year, *time[0], *time[1], *time[2]);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}
