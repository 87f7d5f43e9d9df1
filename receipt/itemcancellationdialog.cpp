#include "receipt/itemcancellationdialog.h"

#include "shell/dialogs.h"
#include "driver/printer.h"
#include "receipt/radiogroup.h"
#include "ui_itemcancellationdialog.h"

#include <QButtonGroup>
#include <QStyle>

namespace {

enum Level { LastItem = 0, OtherItem = 1 };

} // namespace

ItemCancellationDialog::ItemCancellationDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ItemCancellationDialog>()), m_context(context) {
    ui->setupUi(this);
    m_level = radioGroup(ui->RadioGroup1);
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // The position field reads as the end of the second item's caption, so it keeps its place
    // while hidden.
    QSizePolicy keepPlace = ui->Edit2->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ui->Edit2->setSizePolicy(keepPlace);
    setFixedBorder(true);
    connect(m_level, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroup1Click();
    });
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ItemCancellationDialog::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ItemCancellationDialog::BitBtn1Click);
}

ItemCancellationDialog::~ItemCancellationDialog() = default;

void ItemCancellationDialog::RadioGroup1Click() {
    const bool other = m_level->checkedId() == OtherItem;
    ui->RadioGroup1Item1->setText(other ? QStringLiteral("Outro item, cuja posição é: ")
                                        : QStringLiteral("Outro item"));
    ui->Edit2->setEnabled(other);
    ui->Edit2->setVisible(other);
}

void ItemCancellationDialog::BitBtn2Click() {
    const QString description = ui->Edit1->text();
    const int32_t result = m_level->checkedId() == LastItem
                               ? m_context.printer.ecfCancItem(description)
                               : m_context.printer.ecfCancItemDef(ui->Edit2->text(), description);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    hide();
}

void ItemCancellationDialog::BitBtn1Click() {
    hide();
}
