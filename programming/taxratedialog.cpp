/*
 * Programs or frees one tax-rate position from a typed percentage, a position and a nature. The
 * slot first turns the text into hundredths of a percent, then checks range, position and nature,
 * and makes a single printer call at the end. Conversion and formatting come from the shared rate
 * functions, so the grid rows and this form read percentages in the same way.
 */
#include "programming/taxratedialog.h"

#include "driver/printer.h"
#include "programming/ratetext.h"
#include "shell/dialogs.h"
#include "ui_taxratedialog.h"

#include <QStyle>

TaxRateDialog::TaxRateDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::TaxRateDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->programButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->programButton, &QPushButton::clicked, this, &TaxRateDialog::programRate);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

TaxRateDialog::~TaxRateDialog() = default;

// An empty value frees the position. The position sent is the item's index ("03" gives 3). A
// missing position and a rate out of range are both reported before the dialog gives up.
void TaxRateDialog::programRate() {
    const QString typed = ui->rateEdit->text();
    // Four blanks unless something is typed, which is how an empty field frees the position.
    QString rate = programming::FreeRate;
    // Stays without a value for an empty field, so the range test below is skipped in that case.
    std::optional<int32_t> hundredths;
    if (!typed.isEmpty()) {
        hundredths = programming::rateHundredths(typed);
        // Text that is no usable number ends the method here, before position and nature are
        // looked at.
        if (!hundredths) {
            m_context.dialogs.conversionError(this, typed);
            return;
        }
        // "17,30" gives 1730 and so "1730". The range is tested only afterwards, but an argument
        // out of range never reaches the printer, as the method returns first.
        rate = programming::rateArgument(*hundredths);
    }
    const int position = ui->positionList->currentIndex();
    if (position < 0)
        m_context.dialogs.message(
            this, QStringLiteral("É necessário que você escolha qual alíquota deseja cadastrar."));
    if (hundredths && (*hundredths < 0 || *hundredths > 9999)) {
        m_context.dialogs.message(this, QStringLiteral("A impressora não suporta alíquotas que não "
                                                       "estejam entre 0% e 99,99%"));
        return;
    }
    // The return is delayed to here so that the range message can follow the one about the
    // position.
    if (position < 0)
        return;
    const int nature = ui->natureList->currentIndex();
    // A nature is required even when the position is being freed.
    if (nature < 0) {
        m_context.dialogs.message(this,
                                  QStringLiteral("Você precisa definir a natureza da alíquota."));
        return;
    }
    // Row 0 of the nature list is sent as "T" and any later row as "S", so the order of that list
    // matters.
    const int32_t result = m_context.printer.ecfCargaAliqSelect(
        QString::number(position), nature == 0 ? QStringLiteral("T") : QStringLiteral("S"), rate);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    else
        m_context.dialogs.message(this, QStringLiteral("A alíquota foi cadastrada com SUCESSO!"));
}
