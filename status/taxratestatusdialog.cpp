/*
 * Reads the tax rates position by position into a rich-text box and saves the lines shown. The
 * status button goes through the base class, which disables the buttons and calls back into
 * readTable(); each answer is tested for an error, decoded, coloured and added. The box is the one
 * store of the results, so an export after an error answer holds the partial table and the error
 * text.
 */
#include "status/taxratestatusdialog.h"

#include "driver/printer.h"
#include "status/ratestatus.h"
#include "status/tableerror.h"
#include "ui_taxratestatusdialog.h"

TaxRateStatusDialog::TaxRateStatusDialog(FormContext context, QWidget* parent)
    : TableStatusDialog(context, parent), ui(std::make_unique<Ui::TaxRateStatusDialog>()),
      m_lines(nullptr) {
    ui->setupUi(this);
    // The box is created by setupUi(), so the null one from the initializer list is replaced here,
    // before the first setLines().
    m_lines = StatusLines(ui->taxRatesText);
    m_lines.setLines(ratestatus::initialLines());
    QPalette navy = ui->readingProgress->palette();
    navy.setColor(QPalette::Text, Qt::darkBlue);
    navy.setColor(QPalette::HighlightedText, Qt::darkBlue);
    ui->readingProgress->setPalette(navy);
    // These three buttons are the ones disabled during a reading; a button left out would stay
    // enabled.
    setUpTable(ui->readingProgress, ratestatus::kPositions,
               {ui->okButton, ui->statusButton, ui->saveButton});
    connect(ui->statusButton, &QPushButton::clicked, this, &TaxRateStatusDialog::readStatus);
    connect(ui->saveButton, &QPushButton::clicked, this, &TaxRateStatusDialog::save);
    connect(ui->okButton, &QPushButton::clicked, this, &TaxRateStatusDialog::hideAndResetProgress);
}

TaxRateStatusDialog::~TaxRateStatusDialog() = default;

void TaxRateStatusDialog::readStatus() {
    readWithButtonsDisabled();
}

// One call per position, the lines appearing one by one; the first error answer ends it. The
// gauge is not set back here: only "OK" does that.
void TaxRateStatusDialog::readTable() {
    m_lines.setPointSize(8);
    m_lines.clear();
    // clear() keeps the current colour, which is silver if the last line added was a free
    // position.
    m_lines.setColor(Qt::black);
    m_lines.add(ratestatus::headerLines());
    m_lines.repaint();
    for (m_position = 0; m_position < ratestatus::kPositions; ++m_position) {
        const StatusText status = m_context.printer.ecfStatusAliquotas(m_position);
        if (status.isError()) {
            // Needed when the position before the failing one was free: the error lines would
            // otherwise be silver.
            m_lines.setColor(Qt::black);
            showTableError(m_context.dialogs, this, m_lines, status);
            return;
        }
        const ratestatus::RateStatus rate = ratestatus::decode(status);
        m_lines.setColor(rate.isFree() ? StatusLines::silver() : QColor(Qt::black));
        m_lines.add(ratestatus::line(m_position, rate));
        // After a stop at position 3 the gauge stands at 30, and a new reading continues from
        // there up to the cap of 160.
        advanceGauge(ui->readingProgress, 10);
        m_lines.repaint();
    }
}

void TaxRateStatusDialog::save() {
    // Before the first reading these lines are the instructions, and they are exported like a
    // table.
    saveTable(QString::fromUtf8("Salvando alíquotas"), QStringLiteral("ECFaliqs.txt"),
              ratestatus::exportLines(m_lines.lines()));
}

void TaxRateStatusDialog::hideAndResetProgress() {
    hide();
    ui->readingProgress->setValue(0);
}
