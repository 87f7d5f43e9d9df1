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
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32));
    setFixedBorder(true);
    // Sized for the access code alone; the protected parts bring their own room when shown.
    setGrowingParts({ui->Bevel1, ui->Bevel2});
    connect(ui->Button4, &QPushButton::clicked, this, &TechnicalDialog::Button4Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TechnicalDialog::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TechnicalDialog::Button3Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TechnicalDialog::Button1Click);
}

TechnicalDialog::~TechnicalDialog() = default;

// A wrong code gets no answer at all, and the typed code goes nowhere but to the comparison.
void TechnicalDialog::Button4Click() {
    if (accesscode::matches(accesscode::storedRecord(), ui->Edit1->text()))
        showProtected(true);
}

void TechnicalDialog::Button2Click() {
    const QString serial = ui->Edit2->text();
    const int code = guard::guardCode(serial.toStdString());
    if (code < 0) {
        m_context.dialogs.conversionError(this, serial.left(8));
        return;
    }
    const int32_t result =
        m_context.printer.ecfGrava(QStringLiteral("%1").arg(code, 4, 10, QChar(u'0')), serial,
                                   ui->Edit3->text(), ui->Edit4->text(), ui->Edit5->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

void TechnicalDialog::Button3Click() {
    const QString question =
        QStringLiteral("ATENÇÃO: Esta operação requer intervenção técnica e irá apagar ") +
        QStringLiteral("todos os totalizadores parciais e programações da impressora, ") +
        QStringLiteral("exceto as alíquotas e o cabeçalho. Deseja prosseguir?");
    if (m_context.dialogs.confirm(this, question) != Dialogs::Answer::Yes)
        return;
    const int32_t result = m_context.printer.ecfResetRAM();
    if (result == 0)
        m_context.dialogs.message(this, QStringLiteral("Reset efetuado com sucesso!"));
    else
        m_context.dialogs.errorReport(this, result);
}

void TechnicalDialog::Button1Click() {
    showProtected(false);
    hide();
}

void TechnicalDialog::hideEvent(QHideEvent* event) {
    // Minimising is not closing.
    if (!event->spontaneous())
        showProtected(false);
    Form::hideEvent(event);
}

void TechnicalDialog::showProtected(bool visible) {
    ui->Bevel1->setVisible(visible);
    ui->Bevel2->setVisible(visible);
}
