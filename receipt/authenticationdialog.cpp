/*
 * Lets the operator authenticate a line of text on the printer. On activation the form asks for
 * the receipt status and, if that succeeds, fills the field with a proposal made from the clock
 * and the status. The OK button then sends whatever the field holds, after a question if the text
 * is too long for the printer. Two limits are at work: a shorter one for typing and a longer one
 * for printing.
 */
#include "receipt/authenticationdialog.h"

#include "driver/printer.h"
#include "receipt/authentication.h"
#include "receipt/typinglimit.h"
#include "shell/dialogs.h"
#include "ui_authenticationdialog.h"

#include <QStyle>

namespace {

// The field limits typing only: the proposal and the design text are longer.
constexpr int TypingLimit = 40;

} // namespace

AuthenticationDialog::AuthenticationDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::AuthenticationDialog>()), m_context(context) {
    ui->setupUi(this);
    limitTyping(ui->authenticationEdit, TypingLimit);
    ui->okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->okButton, &QPushButton::clicked, this, &AuthenticationDialog::authenticate);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

AuthenticationDialog::~AuthenticationDialog() = default;

void AuthenticationDialog::onActivation() {
    ui->authenticationEdit->setVisible(true);
    ui->okButton->setDefault(true);
    // Read on every activation, so the proposal follows the current receipt and not an earlier
    // one.
    const StatusText status = m_context.printer.ecfStatusCupom(1);
    if (status.isError()) {
        // The text in the field can still be authenticated.
        m_context.dialogs.message(this, QStringLiteral("A autenticação não pode ser efetuada."));
    } else {
        // The proposal can have 42 characters, more than the 40 allowed for typing, so it is set
        // through the helper together with the limit.
        setTextPastLimit(ui->authenticationEdit, authentication::proposal(m_clock(), status),
                         TypingLimit);
    }
    ui->authenticationEdit->selectAll(); // typing replaces the proposal
}

void AuthenticationDialog::authenticate() {
    const QString text = ui->authenticationEdit->text();
    // Exactly 48 characters go without a question. From 49 on, any answer but Yes returns with the
    // text still in the field.
    if (text.size() > authentication::LineLimit &&
        m_context.dialogs.confirm(
            this, QStringLiteral("Sua linha possui um tamanho maior do que 48 caracteres. Haverá "
                                 "um truncamento se você prosseguir. Deseja prosseguir mesmo "
                                 "assim?")) != Dialogs::Answer::Yes)
        return;
    // A longer text goes whole: the printer cuts it.
    const int32_t result = m_context.printer.ecfAutentica(text);
    // An error is reported and closes the form, while a success leaves it open without a message.
    if (result != 0) {
        m_context.dialogs.errorReport(this, result);
        hide();
    }
}
