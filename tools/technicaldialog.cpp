/*
 * Runs the service window whose identification and reset frames appear once the access code
 * matches. A successful unlock shows them through showProtected, and hideEvent takes them away
 * again, so the next showing needs a new unlock. Both service slots call the printer through
 * m_context and pass a nonzero result to the error report.
 */
#include "tools/technicaldialog.h"

#include "common/guardcode.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "tools/accesscode.h"
#include "tools/look.h"
#include "ui_technicaldialog.h"

#include <QHideEvent>
#include <QStyle>

TechnicalDialog::TechnicalDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::TechnicalDialog>()), m_context(context) {
    ui->setupUi(this);
    paintDialog(this, Qt::white, QColor(0x00, 0x00, 0x80));
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32));
    setFixedBorder(true);
    // Sized for the access code alone; the protected parts bring their own room when shown.
    setGrowingParts({ui->identificationFrame, ui->resetFrame});
    connect(ui->unlockButton, &QPushButton::clicked, this, &TechnicalDialog::unlock);
    connect(ui->recordButton, &QPushButton::clicked, this, &TechnicalDialog::recordIdentification);
    connect(ui->resetRamButton, &QPushButton::clicked, this, &TechnicalDialog::resetRam);
    // Closing only hides the window, which is what brings hideEvent into play and locks the
    // frames.
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

// Defined here because unique_ptr needs the complete Ui::TechnicalDialog to delete it, and the
// header only declares that type.
TechnicalDialog::~TechnicalDialog() = default;

// A wrong code gets no answer at all, and the typed code goes nowhere but to the comparison.
void TechnicalDialog::unlock() {
    if (accesscode::matches(accesscode::storedRecord(), ui->accessCodeEdit->text()))
        showProtected(true);
}

void TechnicalDialog::recordIdentification() {
    const QString serial = ui->serialEdit->text();
    const int code = guard::guardCode(serial.toStdString());
    // A negative code means none could be derived from the serial, so the slot returns before the
    // printer is called.
    if (code < 0) {
        m_context.dialogs.conversionError(this, serial.left(8));
        return;
    }
    // The code travels as four digits with leading zeros: 57 is sent as "0057".
    const int32_t result = m_context.printer.ecfGrava(
        QStringLiteral("%1").arg(code, 4, 10, QChar(u'0')), serial, ui->brandEdit->text(),
        ui->stationsEdit->text(), ui->modelEdit->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

void TechnicalDialog::resetRam() {
    const QString question =
        QStringLiteral("ATENÇÃO: Esta operação requer intervenção técnica e irá apagar ") +
        QStringLiteral("todos os totalizadores parciais e programações da impressora, ") +
        QStringLiteral("exceto as alíquotas e o cabeçalho. Deseja prosseguir?");
    // Any answer but Yes leaves before the printer is called.
    if (m_context.dialogs.confirm(this, question) != Dialogs::Answer::Yes)
        return;
    const int32_t result = m_context.printer.ecfResetRAM();
    if (result == 0)
        m_context.dialogs.message(this, QStringLiteral("Reset efetuado com sucesso!"));
    else
        m_context.dialogs.errorReport(this, result);
}

void TechnicalDialog::hideEvent(QHideEvent* event) {
    // Minimising is not closing.
    if (!event->spontaneous())
        showProtected(false);
    Form::hideEvent(event);
}

void TechnicalDialog::showProtected(bool visible) {
    ui->identificationFrame->setVisible(visible);
    ui->resetFrame->setVisible(visible);
}
