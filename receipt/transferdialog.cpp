#include "receipt/transferdialog.h"

#include "driver/conversion.h"
#include "driver/paytypestatus.h"
#include "driver/printer.h"
#include "receipt/paymentlines.h"
#include "receipt/transfer.h"
#include "shell/dialogs.h"
#include "ui_transferdialog.h"

#include <QTimer>

namespace {

constexpr int32_t AmountNotAvailable = 70;
constexpr int GaugeStep = 10;

const QString NoEntry = QStringLiteral(" ...");

} // namespace

TransferDialog::TransferDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::TransferDialog>()), m_context(context),
      m_timer(new QTimer(this)) {
    ui->setupUi(this);
    for (QComboBox* list : {ui->ComboBox1, ui->ComboBox2}) {
        list->addItems(transfer::initialEntries());
        list->setCurrentIndex(-1);
        list->setEditText(NoEntry);
    }
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(500);
    // The gauge keeps its place while hidden, so the dialog does not change size during a capture.
    QSizePolicy keepPlace = ui->Gauge1->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ui->Gauge1->setSizePolicy(keepPlace);
    setCapturing(false);
    m_position = 0;
    setFixedBorder(true);
    connect(ui->Button3, &QPushButton::clicked, this, &TransferDialog::Button3Click);
    connect(m_timer, &QTimer::timeout, this, &TransferDialog::Timer1Timer);
    connect(ui->Button1, &QPushButton::clicked, this, &TransferDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TransferDialog::Button2Click);
}

TransferDialog::~TransferDialog() = default;

void TransferDialog::setCapturing(bool capturing) {
    ui->Label3->setVisible(!capturing);
    ui->Edit1->setVisible(!capturing);
    ui->Gauge1->setVisible(capturing);
    for (QPushButton* button : {ui->Button1, ui->Button2, ui->Button3})
        button->setEnabled(!capturing);
    if (capturing)
        m_timer->start();
    else
        m_timer->stop();
}

int TransferDialog::chosen(const QComboBox* list) {
    const int index = list->currentIndex();
    return index >= 0 && list->currentText() == list->itemText(index) ? index : -1;
}

void TransferDialog::Button3Click() {
    m_position = 0;
    ui->Gauge1->setRange(0, GaugeStep * paymentstatus::kPositions);
    ui->Gauge1->setValue(0);
    setCapturing(true);
}

// One payment position per tick. The lists are emptied only once the first position answers, so
// a capture that fails at once leaves the previous entries.
void TransferDialog::Timer1Timer() {
    const StatusText status = m_context.printer.ecfStatusPayTypes(m_position);
    if (status.isError()) {
        setCapturing(false); // the timer stops before the box opens
        m_context.dialogs.message(this, QStringLiteral("Ocorreu o erro de número ") +
                                            status.errorDigits());
    } else {
        const QString entry = transfer::entry(m_position, paymentstatus::decode(status));
        for (QComboBox* list : {ui->ComboBox1, ui->ComboBox2}) {
            if (m_position == 0)
                list->clear();
            list->addItem(entry);
            if (m_position == 0)
                list->setCurrentIndex(-1); // nothing is chosen until the capture completes
        }
        ui->Gauge1->setValue(ui->Gauge1->value() + GaugeStep);
    }
    if (m_position >= paymentstatus::kPositions - 1) {
        setCapturing(false);
        ui->ComboBox1->setCurrentIndex(0);
        ui->ComboBox2->setCurrentIndex(1);
    }
    ++m_position;
}

void TransferDialog::Button1Click() {
    const QString from = paymentlines::position(chosen(ui->ComboBox1));
    const QString to = paymentlines::position(chosen(ui->ComboBox2));
    const QString amount = ui->Edit1->text();
    // Without a chosen entry in either list there is nothing to send.
    const auto withdrawal = toInt32(from);
    if (!withdrawal) {
        m_context.dialogs.conversionError(this, from);
        return;
    }
    const auto deposit = toInt32(to);
    if (!deposit) {
        m_context.dialogs.conversionError(this, to);
        return;
    }
    // These tests only inform the operator: the printer decides on the transfer.
    const StatusText source = m_context.printer.ecfStatusPayTypes(*withdrawal);
    if (source.isError()) {
        const QString digits = source.errorDigits();
        const auto code = toInt32(digits);
        if (!code) {
            m_context.dialogs.conversionError(this, digits);
            return;
        }
        m_context.dialogs.errorReport(this, *code);
    } else if (paymentstatus::decode(source).isInactive()) {
        m_context.dialogs.message(this, QStringLiteral("O pagamento de retirada não está ativo."));
    } else {
        const auto target = paymentstatus::decode(m_context.printer.ecfStatusPayTypes(*deposit));
        if (target.isInactive())
            m_context.dialogs.message(this,
                                      QStringLiteral("O pagamento de depósito não está ativo."));
        else if (target.linked == u"S")
            m_context.dialogs.message(this, QStringLiteral("Existe um vínculo ao pagamento de "
                                                           "depósito.\nSerá ativado um vínculo a "
                                                           "este pagamento."));
    }
    const int32_t result = m_context.printer.ecfPagTransfer(from, to, amount);
    if (result == 0) {
        m_context.printer.ecfImpLinha(transfer::confirmationLine());
        return;
    }
    if (result == AmountNotAvailable)
        m_context.dialogs.message(
            this, QStringLiteral("Verifique o valor do montante de transferência e certifique-se "
                                 "de que há, no mínimo, este valor na forma de pagamento de "
                                 "retirada"));
    m_context.dialogs.errorReport(this, result);
}

void TransferDialog::Button2Click() {
    hide();
}
