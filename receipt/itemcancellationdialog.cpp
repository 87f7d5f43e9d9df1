/*
 * Cancels an item of the receipt through one of two printer calls, chosen by a pair of radio
 * buttons. Toggling them shows or hides the position field, and the OK button reads the choice
 * again when it sends.
 */
#include "receipt/itemcancellationdialog.h"

#include "driver/printer.h"
#include "receipt/radiogroup.h"
#include "shell/dialogs.h"
#include "ui_itemcancellationdialog.h"

#include <QButtonGroup>
#include <QStyle>

namespace {

// These must match the ids that radioGroup gives the buttons.
enum Level { LastItem = 0, OtherItem = 1 };

} // namespace

ItemCancellationDialog::ItemCancellationDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ItemCancellationDialog>()), m_context(context) {
    ui->setupUi(this);
    m_level = radioGroup(ui->itemChoice);
    ui->okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The position field reads as the end of the second item's caption, so it keeps its place
    // while hidden.
    QSizePolicy keepPlace = ui->positionEdit->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ui->positionEdit->setSizePolicy(keepPlace);
    setFixedBorder(true);
    // A change of choice toggles two buttons, one off and one on; reacting only to the checked one
    // updates the form once.
    connect(m_level, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            showChosenItem();
    });
    connect(ui->okButton, &QPushButton::clicked, this, &ItemCancellationDialog::cancelItem);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

ItemCancellationDialog::~ItemCancellationDialog() = default;

// The constructor does not call this, so until the first toggle the form looks as its design sets
// it.
void ItemCancellationDialog::showChosenItem() {
    const bool other = m_level->checkedId() == OtherItem;
    ui->otherItemOption->setText(other ? QStringLiteral("Outro item, cuja posição é: ")
                                       : QStringLiteral("Outro item"));
    ui->positionEdit->setEnabled(other);
    ui->positionEdit->setVisible(other);
}

void ItemCancellationDialog::cancelItem() {
    const QString description = ui->descriptionEdit->text();
    // Any choice but LastItem takes the second call, with the position sent as typed.
    const int32_t result =
        m_level->checkedId() == LastItem
            ? m_context.printer.ecfCancItem(description)
            : m_context.printer.ecfCancItemDef(ui->positionEdit->text(), description);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    // Reached after a reported error too, so another attempt means opening the dialog again.
    hide();
}
