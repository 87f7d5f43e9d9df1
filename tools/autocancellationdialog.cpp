/*
 * Asks the printer to cancel items 1 to 99 in turn when the run button is clicked, while a bar
 * follows the item in hand. Results 0 and 70 lead on to the next item, 135 ends the run without a
 * message, and any other result is reported and stops it. The dialog hides itself in each case.
 */
#include "tools/autocancellationdialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "tools/globalpayment.h"
#include "tools/look.h"
#include "ui_autocancellationdialog.h"

#include <QStyle>

namespace {

constexpr int LastItem = 99;
constexpr int32_t InvalidValue = 70;
constexpr int32_t ItemNotSold = 135;

} // namespace

AutoCancellationDialog::AutoCancellationDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::AutoCancellationDialog>()), m_context(context) {
    ui->setupUi(this);
    paintDialog(this, Qt::white, QColor(0x00, 0x00, 0x80));
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_TrashIcon).pixmap(48));
    setFixedBorder(false);
    connect(ui->runButton, &QPushButton::clicked, this, &AutoCancellationDialog::cancelEveryItem);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

AutoCancellationDialog::~AutoCancellationDialog() = default;

void AutoCancellationDialog::cancelEveryItem() {
    ui->itemsProgress->setRange(0, LastItem);
    ui->itemsProgress->setValue(0);
    for (int item = 1; item <= LastItem; ++item) {
        ui->itemsProgress->setValue(item);
        // Painted at once, as the loop does not go back to the event loop between items.
        ui->itemsProgress->repaint();
        const int32_t result = m_context.printer.ecfCancItemDef(globalpayment::itemNumber(item),
                                                                QStringLiteral("Generic"));
        // A 70 skips only this item: if item 3 gives it, item 4 is still tried.
        if (result == 0 || result == InvalidValue)
            continue;
        // No item with this number: every item is cancelled.
        if (result == ItemNotSold) {
            ui->itemsProgress->setValue(0);
            break;
        }
        m_context.dialogs.errorReport(this, result);
        break;
    }
    hide();
}
