#include "programming/grandtotalcodedialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_grandtotalcodedialog.h"

#include <QStyle>

GrandTotalCodeDialog::GrandTotalCodeDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::GrandTotalCodeDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(false);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &GrandTotalCodeDialog::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QWidget::hide);
}

GrandTotalCodeDialog::~GrandTotalCodeDialog() = default;

// The boxes stand for the digits written above them, 1 to 9 and then 0; each empty box names
// its own digit, so every omission is reported before anything is sent.
void GrandTotalCodeDialog::BitBtn2Click() {
    QLineEdit* const boxes[] = {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5,
                                ui->Edit6, ui->Edit7, ui->Edit8, ui->Edit9, ui->Edit10};
    QString encoding;
    bool failed = false;
    for (int i = 0; i < 10; ++i) {
        const QString symbol = boxes[i]->text();
        if (symbol.size() == 1) {
            encoding += symbol;
            continue;
        }
        failed = true;
        const QString text = QStringLiteral("Verifique o símbolo usado para substituir o "
                                            "algarismo %1. Ele foi informado de forma incorreta.")
                                 .arg((i + 1) % 10);
        if (i < 9)
            m_context.dialogs.errorMessage(this, text);
        else
            m_context.dialogs.message(this, text);
    }
    if (failed)
        return;
    const int32_t result = m_context.printer.ecfCargaCodCripto(encoding);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    else
        m_context.dialogs.message(this,
                                  QStringLiteral("Seu criptograma foi cadastrado com SUCESSO!"));
}
