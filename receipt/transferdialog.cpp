/*
 * Transfers an amount between two payment positions and, on request, reads the names of those
 * positions from the printer. A capture is driven by a timer: startCapture resets the position,
 * and each tick reads one status and adds the same entry to both lists, until the last position or
 * an error stops it. The lists stay parallel, and an entry's index is its payment position.
 * transferAmount relies on this when it turns the chosen indexes into position texts. Buttons are
 * disabled during a capture, so no transfer can be started from half-filled lists.
 */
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
    // Both lists hold the bare position numbers from the start, so a transfer is possible without
    // a capture. The index is cleared before the edit text is set, because changing the index also
    // replaces the text.
    for (QComboBox* list : {ui->withdrawalList, ui->depositList}) {
        list->addItems(transfer::initialEntries());
        list->setCurrentIndex(-1);
        list->setEditText(NoEntry);
    }
    m_timer->setObjectName(QStringLiteral("captureTimer"));
    m_timer->setInterval(500);
    // The gauge keeps its place while hidden, so the dialog does not change size during a capture.
    QSizePolicy keepPlace = ui->captureProgress->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    ui->captureProgress->setSizePolicy(keepPlace);
    // Needs the timer and the widgets to exist already; it hides the gauge and puts the dialog in
    // its idle state.
    setCapturing(false);
    m_position = 0;
    setFixedBorder(true);
    connect(ui->captureButton, &QPushButton::clicked, this, &TransferDialog::startCapture);
    connect(m_timer, &QTimer::timeout, this, &TransferDialog::captureNextPosition);
    connect(ui->okButton, &QPushButton::clicked, this, &TransferDialog::transferAmount);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

TransferDialog::~TransferDialog() = default;

// The one place that switches between the two states, so the timer runs exactly while the gauge is
// shown and the buttons are disabled.
void TransferDialog::setCapturing(bool capturing) {
    ui->amountLabel->setVisible(!capturing);
    ui->amountEdit->setVisible(!capturing);
    ui->captureProgress->setVisible(capturing);
    for (QPushButton* button : {ui->okButton, ui->cancelButton, ui->captureButton})
        button->setEnabled(!capturing);
    if (capturing)
        m_timer->start();
    else
        m_timer->stop();
}

// In an editable combo box, typing can leave the old index in place. The text is therefore
// compared too: index 3 with "03" shown gives 3, but with "03x" typed over it gives -1.
int TransferDialog::chosen(const QComboBox* list) {
    const int index = list->currentIndex();
    return index >= 0 && list->currentText() == list->itemText(index) ? index : -1;
}

void TransferDialog::startCapture() {
    // The previous capture left this past the last position it read, so each capture has to start
    // again from 0.
    m_position = 0;
    ui->captureProgress->setRange(0, GaugeStep * paymentstatus::kPositions);
    ui->captureProgress->setValue(0);
    setCapturing(true);
}

// One payment position per tick. The lists are emptied only once the first position answers, so
// a capture that fails at once leaves the previous entries.
void TransferDialog::captureNextPosition() {
    const StatusText status = m_context.printer.ecfStatusPayTypes(m_position);
    if (status.isError()) {
        setCapturing(false); // the timer stops before the box opens
        m_context.dialogs.message(this, QStringLiteral("Ocorreu o erro de número ") +
                                            status.errorDigits());
    } else {
        const QString entry = transfer::entry(m_position, paymentstatus::decode(status));
        for (QComboBox* list : {ui->withdrawalList, ui->depositList}) {
            if (m_position == 0)
                list->clear();
            list->addItem(entry);
            // The first entry added to an empty combo box becomes the current one; this undoes
            // that.
            if (m_position == 0)
                list->setCurrentIndex(-1); // nothing is chosen until the capture completes
        }
        ui->captureProgress->setValue(ui->captureProgress->value() + GaugeStep);
    }
    // The last position ends the capture. Two different entries are then preselected, position 0
    // for withdrawal and 1 for deposit.
    if (m_position >= paymentstatus::kPositions - 1) {
        setCapturing(false);
        ui->withdrawalList->setCurrentIndex(0);
        ui->depositList->setCurrentIndex(1);
    }
    ++m_position;
}

void TransferDialog::transferAmount() {
    // With nothing chosen, the index -1 becomes "0-1", which is not a number and is caught by the
    // conversion below.
    const QString from = paymentlines::position(chosen(ui->withdrawalList));
    const QString to = paymentlines::position(chosen(ui->depositList));
    const QString amount = ui->amountEdit->text();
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
        // Error digits that do not convert end the attempt here, while a readable code is reported
        // and the transfer is still tried.
        const auto code = toInt32(digits);
        if (!code) {
            m_context.dialogs.conversionError(this, digits);
            return;
        }
        m_context.dialogs.errorReport(this, *code);
    } else if (paymentstatus::decode(source).isInactive()) {
        m_context.dialogs.message(this, QStringLiteral("O pagamento de retirada não está ativo."));
    } else {
        // The deposit position is looked up only when the withdrawal position answered and is
        // active.
        const auto target = paymentstatus::decode(m_context.printer.ecfStatusPayTypes(*deposit));
        if (target.isInactive())
            m_context.dialogs.message(this,
                                      QStringLiteral("O pagamento de depósito não está ativo."));
        else if (target.linked == u"S")
            m_context.dialogs.message(this, QStringLiteral("Existe um vínculo ao pagamento de "
                                                           "depósito.\nSerá ativado um vínculo a "
                                                           "este pagamento."));
    }
    // The position texts are sent, not the converted numbers, which serve only for the status
    // queries.
    const int32_t result = m_context.printer.ecfPagTransfer(from, to, amount);
    if (result == 0) {
        // Printed only after an accepted transfer; its own result is not looked at, as the
        // transfer is already made.
        m_context.printer.ecfImpLinha(transfer::confirmationLine());
        return;
    }
    // This result gets an explanation first and then the general error report as well.
    if (result == AmountNotAvailable)
        m_context.dialogs.message(
            this, QStringLiteral("Verifique o valor do montante de transferência e certifique-se "
                                 "de que há, no mínimo, este valor na forma de pagamento de "
                                 "retirada"));
    m_context.dialogs.errorReport(this, result);
}
