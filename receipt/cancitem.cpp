/*
 * Lets the operator choose giving or taking back an item discount and sends that choice with two
 * typed texts to the printer in one call. A non-zero result is reported, and the dialog stays open
 * either way until the other button hides it.
 */
#include "receipt/cancitem.h"

#include "shell/dialogs.h"
#include "driver/printer.h"
#include "receipt/radiogroup.h"
#include "ui_cancitem.h"

#include <QButtonGroup>
#include <QStyle>

Tcancitm::Tcancitm(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Tcancitm>()), m_context(context) {
    ui->setupUi(this);
    // Must follow setupUi, which creates the widget the group is built from.
    m_operation = radioGroup(ui->RadioGroup1);
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &Tcancitm::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &Tcancitm::BitBtn1Click);
}

Tcancitm::~Tcancitm() = default;

// The operation sent is the chosen item: 0 gives the discount, 1 takes it back.
void Tcancitm::BitBtn2Click() {
    const int32_t result = m_context.printer.ecfDescItem(m_operation->checkedId(),
                                                         ui->Edit1->text(), ui->Edit2->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

void Tcancitm::BitBtn1Click() {
    hide();
}
