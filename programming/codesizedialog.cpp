/*
 * Takes a size from a list and sends it to the printer as the product code size, reporting success
 * or the returned error code.
 */
#include "programming/codesizedialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_codesizedialog.h"

#include <QStyle>

CodeSizeDialog::CodeSizeDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::CodeSizeDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->programButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(false);
    connect(ui->programButton, &QPushButton::clicked, this, &CodeSizeDialog::programCodeSize);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

CodeSizeDialog::~CodeSizeDialog() = default;

// Item "01" is the size 1.
void CodeSizeDialog::programCodeSize() {
    // With no selection currentIndex is -1, giving 0, which the range check refuses; index 12
    // gives the largest size, 13.
    const int32_t size = ui->sizeList->currentIndex() + 1;
    if (size < 1 || size > 13) {
        m_context.dialogs.message(this, QStringLiteral("O tamanho do código de produto deve valer "
                                                       "no mínimo 1 e no máximo 13"));
        return;
    }
    // A zero result means success; other values go to errorReport as they are.
    const int32_t result = m_context.printer.ecfPrgCod(size);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    else
        m_context.dialogs.message(
            this, QStringLiteral("O tamanho do código de produto foi alterado com SUCESSO"));
}
