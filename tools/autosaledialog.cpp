/*
 * Sends a run of generated sales to the printer, one item after another, until the last item or
 * the first answer that cannot be tolerated. sellEveryRate drives the loop and the progress bar;
 * runItem sells, discounts and authenticates one item and tells the loop whether to go on. Nothing
 * here opens or closes a receipt, so one must be open beforehand. Labels and bar are repainted by
 * hand because the loop does not return to the event loop between steps.
 */
#include "tools/autosaledialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "tools/autosale.h"
#include "tools/look.h"
#include "ui_autosaledialog.h"

#include <QStyle>

namespace {

// As an answer to a sale this only raises a warning, so the tax indexes that follow are still
// tried.
constexpr int32_t RateNotProgrammed = 112;
// As an answer to a discount this is passed over without a message.
constexpr int32_t InvalidDiscount = 102;
constexpr int Authentications = 5;

} // namespace

AutoSaleDialog::AutoSaleDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::AutoSaleDialog>()), m_context(context) {
    ui->setupUi(this);
    paintDialog(this, Qt::white, QColor(0x00, 0x00, 0x80));
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48));
    ui->rateWarningLabel->setText(QStringLiteral("     "));
    setFixedBorder(true);
    connect(ui->runButton, &QPushButton::clicked, this, &AutoSaleDialog::sellEveryRate);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

AutoSaleDialog::~AutoSaleDialog() = default;

void AutoSaleDialog::sellEveryRate() {
    ui->itemsProgress->setRange(0, autosale::ItemCount);
    ui->itemsProgress->setValue(0);
    ui->stepLabel->setVisible(true);
    for (int item = 0; item < autosale::ItemCount; ++item) {
        if (!runItem(item))
            break;
        ui->itemsProgress->setValue(ui->itemsProgress->value() + 1);
        ui->itemsProgress->repaint();
    }
    // Reached after a full run and after a break alike, so bar and step text are reset either way.
    ui->itemsProgress->setValue(0);
    showStep(QStringLiteral("   "));
}

bool AutoSaleDialog::runItem(int item) {
    // The boxes are read for every item, so a change during an authentication prompt counts.
    const bool distinctPrices = ui->distinctPricesCheck->isChecked();
    const QString code = autosale::productCode(item, ui->distinctCodesCheck->isChecked());
    const QString price = autosale::unitPrice(item, distinctPrices);
    showStep(QStringLiteral("Emitindo venda"));
    // Two price decimals, as every other item sale of the program sends.
    const int32_t sale = m_context.printer.ecfVendaItem3d(
        code, QStringLiteral("AUTO EMISSAO DE ITENS"), QStringLiteral("001,000"), price, item,
        QStringLiteral("UN"), QStringLiteral("2"));
    if (sale == 0) {
        // Wipes the warning that an earlier item may have left.
        ui->rateWarningLabel->setText(QStringLiteral("    "));
    } else if (sale == RateNotProgrammed) {
        ui->rateWarningLabel->setText(QStringLiteral("ALIQUOTA NÃO CADASTRADA..."));
    } else {
        // The operator sees the error before false ends the whole run.
        m_context.dialogs.errorReport(this, sale);
        return false;
    }
    ui->rateWarningLabel->repaint();

    if (ui->discountCheck->isChecked()) {
        showStep(QStringLiteral("Desconto em item"));
        const int32_t discount = m_context.printer.ecfDescItem(
            0, QStringLiteral("Generic"), autosale::discountValue(item, distinctPrices));
        if (discount != 0 && discount != InvalidDiscount) {
            m_context.dialogs.errorReport(this, discount);
            return false;
        }
    }

    if (ui->authenticateCheck->isChecked()) {
        for (int j = 0; j < Authentications; ++j) {
            m_context.dialogs.message(
                this, QStringLiteral("Por favor, insira documento na autenticação..."));
            showStep(QStringLiteral("Autenticacao %1 de 5").arg(j));
            const int32_t result = m_context.printer.ecfAutentica(QStringLiteral(" "));
            if (result != 0) {
                m_context.dialogs.errorReport(this, result);
                // Leaves only the authentication loop; the item still counts as done and the next
                // one is sold.
                break;
            }
        }
    }
    return true;
}

void AutoSaleDialog::showStep(const QString& text) {
    ui->stepLabel->setText(text);
    ui->stepLabel->repaint();
}
