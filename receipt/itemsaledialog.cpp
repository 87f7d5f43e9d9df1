#include "receipt/itemsaledialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "receipt/itemsale.h"
#include "receipt/radiogroup.h"
#include "shell/dialogs.h"
#include "ui_itemsaledialog.h"

#include <QButtonGroup>
#include <QStyle>

ItemSaleDialog::ItemSaleDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ItemSaleDialog>()), m_context(context) {
    ui->setupUi(this);
    m_digits = radioGroup(ui->digitsChoice);
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    setNoDefaultButton();
    connect(ui->sellButton, &QPushButton::clicked, this, &ItemSaleDialog::sell);
    connect(ui->loadTaxRatesButton, &QPushButton::clicked, this, &ItemSaleDialog::nameTaxRates);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

ItemSaleDialog::~ItemSaleDialog() = default;

void ItemSaleDialog::onActivation() {
    if (ui->taxRateList->count() < 10)
        ui->taxRateList->addItems(itemsale::taxRateEntries());
    // Each return to the dialog starts from the exempt rate, so that a rate chosen for one item
    // is not carried into the next sale unnoticed.
    ui->taxRateList->setCurrentIndex(itemsale::Exempt);
}

void ItemSaleDialog::sell() {
    const QString whole = ui->quantityEdit->text();
    const QString fraction = ui->quantityFractionEdit->text();
    const QString code = ui->codeEdit->text();
    const QString description = ui->descriptionEdit->text();
    const QString unitPrice = ui->unitPriceEdit->text();
    const QString unit = ui->unitEdit->text();
    const QString digits = itemsale::digits(m_digits->checkedId());
    const int32_t taxIndex = ui->taxRateList->currentIndex();

    const int32_t result = ui->version204Check->isChecked()
                               ? m_context.printer.ecfVenda_Item(code, description, whole, fraction,
                                                                 unitPrice, taxIndex)
                               : m_context.printer.ecfVendaItem3d(
                                     code, description, itemsale::quantity(whole, fraction),
                                     unitPrice, taxIndex, unit, digits);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    else
        focusFirstControl(); // the next item's code is typed at once, over this one's
}

// Names the printer's tax-rate positions by what they hold. Only the texts change: an entry's
// index is still what is sent, so the sale is the same whatever the list shows.
void ItemSaleDialog::nameTaxRates() {
    if (ui->taxRateList->count() <
        10) { // not activated yet: the list starts as activation fills it
        ui->taxRateList->addItems(itemsale::taxRateEntries());
        ui->taxRateList->setCurrentIndex(itemsale::Exempt);
    }
    for (int position = 0; position < itemsale::TaxRatePositions; ++position) {
        const StatusText status = m_context.printer.ecfStatusAliquotas(position);
        if (status.isError()) {
            const QString digits = status.errorDigits();
            if (const auto code = toInt32(digits))
                m_context.dialogs.errorReport(this, *code);
            else
                m_context.dialogs.conversionError(this, digits);
            return;
        }
        ui->taxRateList->setItemText(position, itemsale::taxRateEntry(position, status));
    }
}
