/*
 * Checks the three header lines, the store and equipment numbers and the registration numbers
 * typed in the form, then programs them into the printer in one call. The program button starts
 * the work, which asks for confirmation and for the paper width before it looks at any field. Most
 * failed checks only set a flag so that the operator sees further problems in the same pass, and
 * the flag is tested just before the call. A separate check box drives the contents of the three
 * registration fields.
 */
#include "programming/headerdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_headerdialog.h"

#include <QStyle>
#include <optional>

namespace {

// The hourglass over the dialog while the header is checked and sent, the normal cursor again
// on every way out.
class BusyCursor {
public:
    // The widget is borrowed, not owned, and must outlive this object, since the destructor uses
    // it again.
    explicit BusyCursor(QWidget* widget) : m_widget(widget) { widget->setCursor(Qt::WaitCursor); }
    ~BusyCursor() { m_widget->unsetCursor(); }
    // A copy would unset the cursor a second time, and earlier than intended, when it went out of
    // scope.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    QWidget* m_widget;
};

} // namespace

HeaderDialog::HeaderDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::HeaderDialog>()), m_context(context) {
    // Creates the widgets, so it has to come before any use of the ui members below.
    ui->setupUi(this);
    ui->programButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(false);
    connect(ui->programButton, &QPushButton::clicked, this, &HeaderDialog::programHeader);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
    // Connected after setupUi, so a state set there does not trigger the slot; only later toggles
    // overwrite the three fields.
    connect(ui->headerOnlyCheck, &QCheckBox::toggled, this,
            &HeaderDialog::resetRegistrationNumbers);
}

// Defined here because the unique_ptr must see the complete Ui class to delete it, and the header
// only declares that class.
HeaderDialog::~HeaderDialog() = default;

// A mere change of the printed header sends the registration numbers blank, so the ticked box
// empties them; unticking offers sample numbers again.
void HeaderDialog::resetRegistrationNumbers() {
    const QString text =
        ui->headerOnlyCheck->isChecked() ? QString() : QStringLiteral("1234567890");
    ui->ieEdit->setText(text);
    ui->cnpjEdit->setText(text);
    ui->imEdit->setText(text);
}

// Two questions, then every field check (each failing one shows its message), then at most one
// call. The CNPJ goes before the IE in the call although the dialog shows the IE first.
void HeaderDialog::programHeader() {
    if (m_context.dialogs.confirm(
            this,
            QStringLiteral("Este procedimento é irreversível e altera o atual "
                           "cabeçalho de sua impressora. Deseja continuar?"),
            QStringLiteral("Aviso")) != Dialogs::Answer::Yes) {
        m_context.dialogs.message(this, QStringLiteral("Programação ABORTADA pelo usuário."));
        return;
    }
    // The answer is kept as it is rather than reduced to a bool, because the length check treats
    // Yes and No separately and applies no limit to any other answer.
    const Dialogs::Answer columns =
        m_context.dialogs.confirm(this, QStringLiteral("A impressora fiscal é de 40 colunas?"));
    // Created after both questions, so they appear with the normal cursor; the messages below are
    // shown while it is still alive.
    BusyCursor busy(this);
    bool failed = false;

    const QLineEdit* const lines[] = {ui->line1Edit, ui->line2Edit, ui->line3Edit};
    for (int i = 0; i < 3; ++i) {
        const qsizetype length = lines[i]->text().size();
        // Zero means the line fits. A line of 45 characters gets limit 40 on a 40-column printer
        // and is refused, but stays at 0 when the answer was No, as 45 is within 48.
        int limit = 0;
        if (columns == Dialogs::Answer::Yes && length > 40)
            limit = 40;
        else if (columns == Dialogs::Answer::No && length > 48)
            limit = 48;
        if (limit != 0) {
            m_context.dialogs.message(this,
                                      QStringLiteral("A linha %1 deve ter no máximo %2 caracteres")
                                          .arg(i + 1)
                                          .arg(limit));
            failed = true;
        }
    }

    // A store or equipment number has at most four digits and no sign.
    const std::pair<QLineEdit*, QString> numbers[] = {
        {ui->storeEdit, QStringLiteral("O número da loja não pode ter mais de 4 dígitos")},
        {ui->equipmentEdit,
         QStringLiteral("O número do equipamento não pode ter mais de 4 dígitos")}};
    int32_t values[2] = {};
    for (int i = 0; i < 2; ++i) {
        const std::optional<int32_t> value = toInt32(numbers[i].first->text());
        // Unlike the other checks this one ends the method at once: without a number there is
        // nothing to test against the range or to store.
        if (!value) {
            m_context.dialogs.conversionError(this, numbers[i].first->text());
            return;
        }
        // Both ends are accepted: 0 and 9999 pass, while -1 and 10000 are reported and checking
        // goes on.
        if (*value < 0 || *value > 9999) {
            m_context.dialogs.message(this, numbers[i].second);
            failed = true;
        }
        values[i] = *value;
    }

    const bool headerOnly = ui->headerOnlyCheck->isChecked();
    QString ie = ui->ieEdit->text();
    if (ie.isEmpty()) {
        // An empty IE is allowed only for a mere header change, where blanks of fixed length take
        // its place; otherwise it counts as a failure. The CNPJ below follows the same rule.
        if (headerOnly) {
            ie = QString(11, u' ');
        } else {
            m_context.dialogs.message(
                this, QStringLiteral("Não é permitido deixar o campo IE em branco"));
            failed = true;
        }
    }
    QString cnpj = ui->cnpjEdit->text();
    if (cnpj.isEmpty()) {
        if (headerOnly) {
            cnpj = QString(11, u' ');
        } else {
            m_context.dialogs.message(
                this, QStringLiteral("Não é permitido deixar o campo CGC em branco"));
            failed = true;
        }
    }
    // This field is optional in both modes: empty becomes six blanks and no message is shown.
    QString im = ui->imEdit->text();
    if (im.isEmpty())
        im = QString(6, u' ');
    if (failed)
        return;

    // Reached only with all checks passed, so both numbers lie in 0 to 9999 and neither IE nor
    // CNPJ is empty.
    const int32_t result = m_context.printer.ecfProgHeader30(
        ui->line1Edit->text(), ui->line2Edit->text(), ui->line3Edit->text(), values[0], values[1],
        cnpj, ie, im);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    else
        m_context.dialogs.message(this, QStringLiteral("Cabeçalho cadastrado com SUCESSO."));
}
