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
    m_digits = radioGroup(ui->RadioGroup1);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    setNoDefaultButton();
    connect(ui->Button2, &QPushButton::clicked, this, &ItemSaleDialog::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &ItemSaleDialog::Button3Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ItemSaleDialog::BitBtn1Click);
}

ItemSaleDialog::~ItemSaleDialog() = default;

void ItemSaleDialog::onActivation() {
    if (ui->ComboBox1->count() < 10)
        ui->ComboBox1->addItems(itemsale::taxRateEntries());
    // Each return to the dialog starts from the exempt rate, so that a rate chosen for one item
    // is not carried into the next sale unnoticed.
    ui->ComboBox1->setCurrentIndex(itemsale::Exempt);
}

void ItemSaleDialog::Button2Click() {
    const QString whole = ui->Edit1->text();
    const QString fraction = ui->Edit2->text();
    const QString code = ui->Edit3->text();
    const QString description = ui->Edit4->text();
    const QString unitPrice = ui->Edit5->text();
    const QString unit = ui->Edit6->text();
    const QString digits = itemsale::digits(m_digits->checkedId());
    const int32_t taxIndex = ui->ComboBox1->currentIndex();

    const int32_t result = ui->CheckBox3->isChecked()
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
void ItemSaleDialog::Button3Click() {
    if (ui->ComboBox1->count() < 10) { // not activated yet: the list starts as activation fills it
        ui->ComboBox1->addItems(itemsale::taxRateEntries());
        ui->ComboBox1->setCurrentIndex(itemsale::Exempt);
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
        ui->ComboBox1->setItemText(position, itemsale::taxRateEntry(position, status));
    }
}

void ItemSaleDialog::BitBtn1Click() {
    hide();
}
