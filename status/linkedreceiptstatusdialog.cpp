#include "status/linkedreceiptstatusdialog.h"

#include "driver/conversion.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "status/exportfile.h"
#include "status/statuslines.h"
#include "status/statustable.h"
#include "status/tableerror.h"
#include "ui_linkedreceiptstatusdialog.h"

#include <QTextCursor>
#include <QTimer>

namespace {

const QColor Black(Qt::black);
const QColor Red(Qt::red);

constexpr int Step = 10;

QTimer* timer(const char* name, QObject* parent) {
    auto* t = new QTimer(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setInterval(500);
    return t;
}

} // namespace

// FormCreate: the timers stay stopped until a reading starts.
LinkedReceiptStatusDialog::LinkedReceiptStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::LinkedReceiptStatusDialog>()), m_context(context),
      m_timer1(timer("Timer1", this)), m_timer2(timer("Timer2", this)),
      m_timer3(timer("Timer3", this)) {
    ui->setupUi(this);
    m_lines = std::make_unique<StatusLines>(ui->RichEdit1);
    m_buttons = {ui->Button1, ui->Button2, ui->Button3, ui->Button4};
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPixelSize(13);
    for (QPushButton* button : m_buttons)
        button->setFont(courier);
    QFont display(QStringLiteral("Courier New"));
    display.setStyleHint(QFont::TypeWriter);
    ui->RichEdit1->setFont(display);
    m_lines->setPointSize(8);
    addLines(vincstatus::initialLines(), Black, false);

    // No title-bar buttons: "OK" is the way out.
    setFixedBorderWithoutButtons();

    connect(ui->Button2, &QPushButton::clicked, this, &LinkedReceiptStatusDialog::Button2Click);
    connect(ui->Button4, &QPushButton::clicked, this, &LinkedReceiptStatusDialog::Button4Click);
    connect(ui->Button3, &QPushButton::clicked, this, &LinkedReceiptStatusDialog::Button3Click);
    connect(ui->Button1, &QPushButton::clicked, this, &LinkedReceiptStatusDialog::Button1Click);
    connect(m_timer1, &QTimer::timeout, this, &LinkedReceiptStatusDialog::Timer1Timer);
    connect(m_timer2, &QTimer::timeout, this, &LinkedReceiptStatusDialog::Timer2Timer);
    connect(m_timer3, &QTimer::timeout, this, &LinkedReceiptStatusDialog::Timer3Timer);
}

LinkedReceiptStatusDialog::~LinkedReceiptStatusDialog() = default;

// A return to the dialog while a reading or an issue runs leaves its entry number and its gauge
// alone: resetting them would read entries again and list them twice.
void LinkedReceiptStatusDialog::onActivation() {
    if (running())
        return;
    VincIndex = 0;
    resetGauge(vincstatus::kEntries * Step);
}

// "Obter STATUS": entry 0 here, the others one per tick of Timer1.
void LinkedReceiptStatusDialog::Button2Click() {
    VincIndex = 0;
    setButtonsEnabled(false);
    m_lines->clear();
    const StatusText answer = m_context.printer.ecfStatusVincs(0);
    if (answer.isError()) {
        statusError(answer, false);
        return;
    }
    addLines({vincstatus::headerLine(), QString(23, u' ')}, Black, true);
    const auto vinc = vincstatus::decode(answer);
    addLines({vincstatus::displayLine(0, vinc)}, vinc.isPending() ? Black : StatusLines::silver(),
             false);
    advanceGauge();
    m_timer1->start();
}

void LinkedReceiptStatusDialog::Timer1Timer() {
    const std::optional<StatusText> answer = readNextEntry();
    if (!answer)
        return;
    const auto vinc = vincstatus::decode(*answer);
    addLines({vincstatus::displayLine(VincIndex, vinc)},
             vinc.isPending() ? Black : StatusLines::silver(), false);
    advanceGauge();
    if (VincIndex >= vincstatus::kEntries - 1) {
        stopTimers();
        setButtonsEnabled(true);
    }
}

// "Salvar": the display as it stands, whatever it holds.
void LinkedReceiptStatusDialog::Button3Click() {
    const QString fileName = m_context.dialogs.saveFileName(
        this, QStringLiteral("Salvando comprovantes vinculados pendentes"),
        QStringLiteral("Arquivo texto (*.txt)"), QStringLiteral("ECFvincs.txt"));
    if (fileName.isEmpty())
        return;
    if (const auto problem = writeExport(fileName, vincstatus::exportLines(m_lines->lines())))
        m_context.dialogs.errorMessage(this, *problem);
}

void LinkedReceiptStatusDialog::Button1Click() {
    hide();
}

// "Emissão automática": the search starts with entry 0 here and goes on with Timer2; the
// correlation with the non-fiscal document table follows with Timer3, and its last tick prints.
void LinkedReceiptStatusDialog::Button4Click() {
    VincIndex = 0;
    resetGauge(vincstatus::kEntries * Step);
    setButtonsEnabled(false);
    m_lines->clear();
    const StatusText answer = m_context.printer.ecfStatusVincs(0);
    if (answer.isError()) {
        statusError(answer, false);
        return;
    }
    addLines(autoissue::searchStartLines(), Black, true);
    PendingVincs[0] = autoissue::pending(vincstatus::decode(answer));
    advanceGauge();
    stopTimers();
    m_timer2->start();
}

void LinkedReceiptStatusDialog::Timer2Timer() {
    const std::optional<StatusText> answer = readNextEntry();
    if (!answer)
        return;
    PendingVincs[VincIndex] = autoissue::pending(vincstatus::decode(*answer));
    advanceGauge();
    if (VincIndex >= vincstatus::kEntries - 1) {
        addLines(autoissue::stepDoneLines(), Red, true);
        stopTimers();
        VincIndex = 0;
        NfDocLinks.clear();
        m_timer3->start();
    }
}

void LinkedReceiptStatusDialog::Timer3Timer() {
    const StatusText answer = m_context.printer.ecfStatusDocsNFs(VincIndex);
    if (VincIndex == 0) {
        resetGauge(nfstatus::kPositions * Step);
        addLines(autoissue::correlationStartLines(), Black, true);
    }
    if (answer.isError()) {
        statusError(answer, true);
        return;
    }
    NfDocLinks.push_back(autoissue::docLink(VincIndex, nfstatus::decode(answer)));
    ++VincIndex;
    advanceGauge();
    if (VincIndex >= nfstatus::kPositions) {
        stopTimers();
        addLines(autoissue::stepDoneLines(), Red, true);
        issuePending();
        setButtonsEnabled(true);
    }
}

// The printing step, in one go: one linked receipt per pending entry, opened on the first
// non-fiscal document type linked to the entry's payment type.
void LinkedReceiptStatusDialog::issuePending() {
    m_printing = true;
    autoissue::Outcome outcome;
    int opened = 0; // the number each receipt carries in its first line
    resetGauge(vincstatus::kEntries * Step);
    addLines(autoissue::printingStartLines(), Black, true);
    for (int entry = 0; entry < vincstatus::kEntries && !outcome.interrupted; ++entry) {
        advanceGauge();
        const autoissue::Pending& vinc = PendingVincs[entry];
        if (!vinc.isPending())
            continue;
        // A pending receipt of a payment type no document type is linked to cannot be issued:
        // say so and go on with the others.
        const auto position = autoissue::documentPosition(vinc.payment, NfDocLinks);
        if (!position) {
            addLines({autoissue::skippedLine(entry, vinc)}, Black, true);
            ++outcome.skipped;
            continue;
        }
        const int32_t header = m_context.printer.ecfImpCab(0);
        // 68: the header was printed already, which is what was asked.
        if (header != 68 && refused("ecfImpCab", header)) {
            outcome.interrupted = true;
            break;
        }
        const auto amount = toInt32(vinc.amount);
        if (!amount) {
            m_context.dialogs.conversionError(this, vinc.amount);
            outcome.interrupted = true;
            break;
        }
        outcome.interrupted =
            refused("ecfInicCNFVinculado", m_context.printer.ecfInicCNFVinculado(
                                               vinc.coo, *position, QString::number(*amount))) ||
            refused("ecfImpLinha",
                    m_context.printer.ecfImpLinha(autoissue::receiptLine(++opened))) ||
            refused("ecfImpLinha", m_context.printer.ecfImpLinha(autoissue::makerLine())) ||
            refused("ecfFimTransVinc", m_context.printer.ecfFimTransVinc(QStringLiteral("CALVORA"),
                                                                         QStringLiteral("00")));
        if (!outcome.interrupted)
            ++outcome.issued;
    }
    addLines(autoissue::closingLines(outcome), Red, true);
    m_printing = false;
}

bool LinkedReceiptStatusDialog::refused(const char* function, int32_t result) {
    if (result == 0)
        return false;
    m_context.dialogs.message(
        this, QStringLiteral("(%1) Ocorreu o erro: %2").arg(QLatin1String(function)).arg(result));
    return true;
}

bool LinkedReceiptStatusDialog::running() const {
    return m_timer1->isActive() || m_timer2->isActive() || m_timer3->isActive() || m_printing;
}

void LinkedReceiptStatusDialog::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : m_buttons)
        button->setEnabled(enabled);
}

void LinkedReceiptStatusDialog::stopTimers() {
    m_timer1->stop();
    m_timer2->stop();
    m_timer3->stop();
}

// The next entry of the linked receipt table, read on each tick of Timer1 and Timer2; an error
// answer stops the step and gives nothing.
std::optional<StatusText> LinkedReceiptStatusDialog::readNextEntry() {
    ++VincIndex;
    const StatusText answer = m_context.printer.ecfStatusVincs(VincIndex);
    if (answer.isError()) {
        statusError(answer, false);
        return std::nullopt;
    }
    return answer;
}

// The timers stop before the box opens: its modal loop would run their ticks.
void LinkedReceiptStatusDialog::statusError(const StatusText& answer, bool correlation) {
    stopTimers();
    m_lines->setColor(Black);
    m_lines->setBold(false);
    if (correlation) {
        m_lines->clear();
        showTableError(m_context.dialogs, this, *m_lines, answer);
    } else {
        const QString line = statustable::errorLine(answer);
        m_context.dialogs.message(this, line);
        m_lines->add(line);
    }
    setButtonsEnabled(true);
}

void LinkedReceiptStatusDialog::resetGauge(int maximum) {
    ui->Gauge1->setRange(0, maximum);
    ui->Gauge1->setValue(0);
}

void LinkedReceiptStatusDialog::advanceGauge() {
    ::advanceGauge(ui->Gauge1, Step);
}

void LinkedReceiptStatusDialog::addLines(const QStringList& lines, const QColor& colour, bool bold) {
    m_lines->setColor(colour);
    m_lines->setBold(bold);
    m_lines->add(lines);
    // The newest line in sight, as the run goes on.
    ui->RichEdit1->moveCursor(QTextCursor::End);
    m_lines->repaint();
}
