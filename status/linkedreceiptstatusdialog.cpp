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

// The timers stay stopped until a reading starts.
LinkedReceiptStatusDialog::LinkedReceiptStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::LinkedReceiptStatusDialog>()), m_context(context),
      m_readTimer(timer("readTimer", this)), m_searchTimer(timer("searchTimer", this)),
      m_correlationTimer(timer("correlationTimer", this)) {
    ui->setupUi(this);
    m_lines = std::make_unique<StatusLines>(ui->linkedReceiptsText);
    m_buttons = {ui->okButton, ui->statusButton, ui->saveButton, ui->autoIssueButton};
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
    ui->linkedReceiptsText->setFont(display);
    m_lines->setPointSize(8);
    addLines(vincstatus::initialLines(), Black, false);

    // No title-bar buttons: "OK" is the way out.
    setFixedBorderWithoutButtons();

    connect(ui->statusButton, &QPushButton::clicked, this, &LinkedReceiptStatusDialog::readStatus);
    connect(ui->autoIssueButton, &QPushButton::clicked, this,
            &LinkedReceiptStatusDialog::issueAutomatically);
    connect(ui->saveButton, &QPushButton::clicked, this, &LinkedReceiptStatusDialog::save);
    connect(ui->okButton, &QPushButton::clicked, this, &LinkedReceiptStatusDialog::hide);
    connect(m_readTimer, &QTimer::timeout, this, &LinkedReceiptStatusDialog::showNextEntry);
    connect(m_searchTimer, &QTimer::timeout, this, &LinkedReceiptStatusDialog::searchNextEntry);
    connect(m_correlationTimer, &QTimer::timeout, this,
            &LinkedReceiptStatusDialog::correlateNextDocumentType);
}

LinkedReceiptStatusDialog::~LinkedReceiptStatusDialog() = default;

// A return to the dialog while a reading or an issue runs leaves its entry number and its gauge
// alone: resetting them would read entries again and list them twice.
void LinkedReceiptStatusDialog::onActivation() {
    if (running())
        return;
    m_position = 0;
    resetGauge(vincstatus::kEntries * Step);
}

// "Obter STATUS": entry 0 here, the others one per tick of the read timer.
void LinkedReceiptStatusDialog::readStatus() {
    m_position = 0;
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
    m_readTimer->start();
}

void LinkedReceiptStatusDialog::showNextEntry() {
    const std::optional<StatusText> answer = readNextEntry();
    if (!answer)
        return;
    const auto vinc = vincstatus::decode(*answer);
    addLines({vincstatus::displayLine(m_position, vinc)},
             vinc.isPending() ? Black : StatusLines::silver(), false);
    advanceGauge();
    if (m_position >= vincstatus::kEntries - 1) {
        stopTimers();
        setButtonsEnabled(true);
    }
}

// "Salvar": the display as it stands, whatever it holds.
void LinkedReceiptStatusDialog::save() {
    const QString fileName = m_context.dialogs.saveFileName(
        this, QStringLiteral("Salvando comprovantes vinculados pendentes"),
        QStringLiteral("Arquivo texto (*.txt)"), QStringLiteral("ECFvincs.txt"));
    if (fileName.isEmpty())
        return;
    if (const auto problem = writeExport(fileName, vincstatus::exportLines(m_lines->lines())))
        m_context.dialogs.errorMessage(this, *problem);
}

// "Emissão automática": the search starts with entry 0 here and goes on with the search timer;
// the correlation with the non-fiscal document table follows with the correlation timer, and its
// last tick prints.
void LinkedReceiptStatusDialog::issueAutomatically() {
    m_position = 0;
    resetGauge(vincstatus::kEntries * Step);
    setButtonsEnabled(false);
    m_lines->clear();
    const StatusText answer = m_context.printer.ecfStatusVincs(0);
    if (answer.isError()) {
        statusError(answer, false);
        return;
    }
    addLines(autoissue::searchStartLines(), Black, true);
    m_pending[0] = autoissue::pending(vincstatus::decode(answer));
    advanceGauge();
    stopTimers();
    m_searchTimer->start();
}

void LinkedReceiptStatusDialog::searchNextEntry() {
    const std::optional<StatusText> answer = readNextEntry();
    if (!answer)
        return;
    m_pending[m_position] = autoissue::pending(vincstatus::decode(*answer));
    advanceGauge();
    if (m_position >= vincstatus::kEntries - 1) {
        addLines(autoissue::stepDoneLines(), Red, true);
        stopTimers();
        m_position = 0;
        m_documentLinks.clear();
        m_correlationTimer->start();
    }
}

void LinkedReceiptStatusDialog::correlateNextDocumentType() {
    const StatusText answer = m_context.printer.ecfStatusDocsNFs(m_position);
    if (m_position == 0) {
        resetGauge(nfstatus::kPositions * Step);
        addLines(autoissue::correlationStartLines(), Black, true);
    }
    if (answer.isError()) {
        statusError(answer, true);
        return;
    }
    m_documentLinks.push_back(autoissue::docLink(m_position, nfstatus::decode(answer)));
    ++m_position;
    advanceGauge();
    if (m_position >= nfstatus::kPositions) {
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
        const autoissue::Pending& vinc = m_pending[entry];
        if (!vinc.isPending())
            continue;
        // A pending receipt of a payment type no document type is linked to cannot be issued:
        // say so and go on with the others.
        const auto position = autoissue::documentPosition(vinc.payment, m_documentLinks);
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
    return m_readTimer->isActive() || m_searchTimer->isActive() || m_correlationTimer->isActive() ||
           m_printing;
}

void LinkedReceiptStatusDialog::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : m_buttons)
        button->setEnabled(enabled);
}

void LinkedReceiptStatusDialog::stopTimers() {
    m_readTimer->stop();
    m_searchTimer->stop();
    m_correlationTimer->stop();
}

// The next entry of the linked receipt table, read on each tick of the read and search timers; an
// error answer stops the step and gives nothing.
std::optional<StatusText> LinkedReceiptStatusDialog::readNextEntry() {
    ++m_position;
    const StatusText answer = m_context.printer.ecfStatusVincs(m_position);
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
    ui->searchProgress->setRange(0, maximum);
    ui->searchProgress->setValue(0);
}

void LinkedReceiptStatusDialog::advanceGauge() {
    ::advanceGauge(ui->searchProgress, Step);
}

void LinkedReceiptStatusDialog::addLines(const QStringList& lines, const QColor& colour,
                                         bool bold) {
    m_lines->setColor(colour);
    m_lines->setBold(bold);
    m_lines->add(lines);
    // The newest line in sight, as the run goes on.
    ui->linkedReceiptsText->moveCursor(QTextCursor::End);
    m_lines->repaint();
}
