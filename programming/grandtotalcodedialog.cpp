/*
 * Collects ten one-character symbols, one for each decimal digit, and sends them to the printer as
 * a single string. A click on the send button runs the slot, which walks the boxes, reports the
 * bad ones through the shared dialogs and calls the printer only if none failed. The close button
 * merely hides the form, so typed symbols stay in place.
 */
#include "programming/grandtotalcodedialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_grandtotalcodedialog.h"

#include <QStyle>

GrandTotalCodeDialog::GrandTotalCodeDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::GrandTotalCodeDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->sendButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(false);
    connect(ui->sendButton, &QPushButton::clicked, this, &GrandTotalCodeDialog::programEncoding);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

GrandTotalCodeDialog::~GrandTotalCodeDialog() = default;

// The boxes stand for the digits written above them, 1 to 9 and then 0; each empty box names
// its own digit, so every omission is reported before anything is sent.
void GrandTotalCodeDialog::programEncoding() {
    // The array order is the order of the string sent: the symbol for 1 comes first and the symbol
    // for 0 last.
    QLineEdit* const boxes[] = {ui->digit1Edit, ui->digit2Edit, ui->digit3Edit, ui->digit4Edit,
                                ui->digit5Edit, ui->digit6Edit, ui->digit7Edit, ui->digit8Edit,
                                ui->digit9Edit, ui->digit0Edit};
    QString encoding;
    bool failed = false;
    for (int i = 0; i < 10; ++i) {
        const QString symbol = boxes[i]->text();
        if (symbol.size() == 1) {
            encoding += symbol;
            continue;
        }
        failed = true;
        // Index 0 names digit 1, index 8 names 9, and index 9 gives 10 % 10 = 0, in step with the
        // array.
        const QString text = QStringLiteral("Verifique o símbolo usado para substituir o "
                                            "algarismo %1. Ele foi informado de forma incorreta.")
                                 .arg((i + 1) % 10);
        if (i < 9)
            m_context.dialogs.errorMessage(this, text);
        else
            m_context.dialogs.message(this, text);
    }
    // Past this point the string holds exactly ten symbols, because a box that added none has set
    // the flag.
    if (failed)
        return;
    const int32_t result = m_context.printer.ecfCargaCodCripto(encoding);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    else
        m_context.dialogs.message(this,
                                  QStringLiteral("Seu criptograma foi cadastrado com SUCESSO!"));
}
