/*
 * Walks a printer through a scripted series of operations, doing the ticked steps in list order
 * and logging them as it goes. start guards one run and run is the sequence itself: programming
 * dialogs first, then receipts, non-fiscal documents and closing reports. The receipt steps are
 * put together from shared blocks for header, items, payments, commercial lines and finishing.
 * m_tables carries what the scans find to the steps that need it, so each scan has to come before
 * them. Setting m_stopping makes the run return at its next check.
 */
#include "tools/scriptdialog.h"

#include "driver/cp1252.h"
#include "driver/printer.h"
#include "shell/dialogs.h"
#include "shell/formregistry.h"
#include "tools/look.h"
#include "ui_scriptdialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QLocale>
#include <QSaveFile>
#include <QStyle>
#include <QTime>

namespace {

// The values are also row numbers in stepsList, so their order must match script::stepCaptions();
// ticked and moveMarker index the list with them.
enum Step {
    DateTime,
    UserHeader,
    TaxRates,
    PaymentTypes,
    NonFiscalTypes,
    FirstReadingX,
    CompleteReceipt,
    ItemCancellation,
    OpenReceiptCancellation,
    ClosedReceiptCancellation,
    Discounts,
    Surcharge,
    SimpleDocuments,
    LinkedDocuments,
    SecondReadingX,
    ReductionZ,
    ThirdReadingX,
    FiscalMemoryReading,
};

constexpr int GaugeMaximum = 200;
constexpr int GaugeStep = 10;
constexpr int ItemsPerReceipt = 19;

const QString& op() {
    return script::OperatorName;
}

} // namespace

ScriptDialog::ScriptDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ScriptDialog>()), m_context(context) {
    ui->setupUi(this);
    paintDialog(this, QColor(0xC0, 0xC0, 0xC0), QColor(0x00, 0x00, 0x80));
    for (const QString& caption : script::stepCaptions()) {
        auto* item = new QListWidgetItem(caption, ui->stepsList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setSizeHint(QSize(0, 14 + 2));
    }
    // Room for every row plus the frame above and below, taking the first row's height for all, so
    // that the list need not scroll.
    ui->stepsList->setMinimumHeight(ui->stepsList->sizeHintForRow(0) * ui->stepsList->count() +
                                    2 * ui->stepsList->frameWidth());
    ui->saveLogButton->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ui->iconLabel->setPixmap(style()->standardIcon(QStyle::SP_FileDialogListView).pixmap(32));
    setFixedBorder(true);
    connect(ui->startButton, &QPushButton::clicked, this, &ScriptDialog::start);
    connect(ui->closeButton, &QPushButton::clicked, this, &ScriptDialog::leave);
    connect(ui->saveLogButton, &QToolButton::clicked, this, &ScriptDialog::saveLog);
}

ScriptDialog::~ScriptDialog() = default;

void ScriptDialog::start() {
    // The script lets events through while a programming dialog is open: no second run then.
    ui->startButton->setEnabled(false);
    m_stopping = false;
    // The filter sits on the application only while a run lasts; it is there to notice a Quit
    // event.
    qApp->installEventFilter(this);
    run();
    qApp->removeEventFilter(this);
    ui->startButton->setEnabled(true);
}

// The program is closing while the script waits: the run stops where it is.
bool ScriptDialog::eventFilter(QObject* watched, QEvent* event) {
    // The event is only noted, not swallowed: it goes on to the base class as usual.
    if (watched == qApp && event->type() == QEvent::Quit)
        m_stopping = true;
    return Form::eventFilter(watched, event);
}

void ScriptDialog::run() {
    ui->logText->clear();
    moveMarker(0);
    ui->stepMarker->setVisible(true);
    repaint();

    // Each row ties a step to its log text and to the class name under which the registry finds
    // its dialog.
    const struct {
        Step step;
        const char* log;
        const char* className;
    } programming[] = {
        {DateTime, ": Ajustando data e hora", "DateTimeDialog"},
        {UserHeader, ": Programando usuário", "HeaderDialog"},
        {TaxRates, ": Programando alíquotas", "TaxRateDialog"},
        {PaymentTypes, ": Programando pagamentos", "PaymentTypeDialog"},
        {NonFiscalTypes, ": Programando comprovantes não fiscais", "NonFiscalDocumentDialog"},
    };
    for (const auto& p : programming) {
        // A step that is not ticked never reaches program(), and program() returns false only when
        // the run must stop.
        if (ticked(p.step) && !program(QString::fromUtf8(p.log), QString::fromLatin1(p.className)))
            return;
        // After the last programming step the marker stays put until the message below has been
        // answered.
        if (p.step != NonFiscalTypes)
            moveMarker(p.step + 1);
    }
    m_context.dialogs.message(
        this,
        QStringLiteral("Caso o ECF esteja em intervenção técnica, retire-o desta condição agora."));
    // The program may have been closed while the message was waiting, so nothing more may go to
    // the printer then.
    if (m_stopping)
        return;
    moveMarker(FirstReadingX);

    if (ticked(FirstReadingX)) {
        log(QStringLiteral(": Imprimindo Leitura X"));
        reportError(m_context.printer.ecfLeituraX(op()));
    }
    m_runningTotal = 0;
    log(QStringLiteral(": Verificando pagamentos"));
    // Done whether or not a receipt step is ticked, because paymentBlock reads the payment entries
    // of m_tables.
    CountPayTypes();
    moveMarker(CompleteReceipt);

    if (ticked(CompleteReceipt))
        completeReceipt();
    moveMarker(ItemCancellation);
    if (ticked(ItemCancellation))
        itemCancellation();
    moveMarker(OpenReceiptCancellation);
    if (ticked(OpenReceiptCancellation))
        openReceiptCancellation();
    moveMarker(ClosedReceiptCancellation);
    if (ticked(ClosedReceiptCancellation))
        closedReceiptCancellation();
    moveMarker(Discounts);
    if (ticked(Discounts))
        adjustedReceipt(0, QStringLiteral("8"), true);
    moveMarker(Surcharge);
    if (ticked(Surcharge))
        adjustedReceipt(1, QStringLiteral("2"), false);

    log(QStringLiteral(": Pesquisando CNFs..."));
    // Has to run before the two document steps, whose conditions test the counts in m_tables.
    ScanDocsNFs();
    moveMarker(SimpleDocuments);

    if (ticked(SimpleDocuments) && m_tables.ActiveDocCount > 0 && m_tables.SimpleDocCount > 0)
        simpleDocuments();
    moveMarker(LinkedDocuments);
    if (ticked(LinkedDocuments) && m_tables.ActiveDocCount > 0 && m_tables.LinkedDocCount > 0)
        linkedDocuments();
    moveMarker(SecondReadingX);

    // These three rows are consecutive, so moving to reading + 1 always lands on the next step,
    // ticked or not; after the last it is the fiscal memory row.
    for (const Step reading : {SecondReadingX, ReductionZ, ThirdReadingX}) {
        if (ticked(reading)) {
            if (reading == ReductionZ) {
                log(QStringLiteral(": Reducao Z"));
                reportError(m_context.printer.ecfReducaoZ(op()));
            } else {
                log(QStringLiteral(": Leitura X"));
                reportError(m_context.printer.ecfLeituraX(op()));
            }
        }
        moveMarker(reading + 1);
    }
    if (ticked(FiscalMemoryReading)) {
        const QString blank = QStringLiteral(" ");
        const int32_t result = m_context.printer.ecfLeitMemFisc(2, blank, blank, 1, 9999, blank);
        if (result != 0)
            reportError(result);
        else
            m_context.dialogs.message(this, QStringLiteral("Operação concluída."));
        // A stop here leaves out the closing log line, the marker's return to the first row and
        // the paper feed.
        if (m_stopping)
            return;
    }
    log(QStringLiteral(": Processo terminado"));
    moveMarker(0);
    m_context.printer.ecfLineFeed(1, 7);
}

bool ScriptDialog::ticked(int step) const {
    return ui->stepsList->item(step)->checkState() == Qt::Checked;
}

bool ScriptDialog::program(const QString& logText, const QString& className) {
    log(logText);
    // The dialog is only borrowed from the registry. A class that is not found is logged and
    // counts as done, so the rest of the script still runs.
    Form* dialog = m_context.registry.find(className);
    if (!dialog) {
        log(QStringLiteral(": Diálogo %1 indisponível").arg(className));
        return true;
    }
    if (!dialog->presentAndWait())
        m_stopping = true;
    // The flag is tested rather than the answer alone, since eventFilter may have set it while the
    // dialog was open.
    return !m_stopping;
}

void ScriptDialog::log(const QString& text) {
    ui->logText->appendPlainText(script::logLine(QLocale(), QTime::currentTime(), text));
    // Painted at once, because the run does not return to the event loop between printer calls and
    // the line would otherwise show late.
    ui->logText->viewport()->repaint();
}

void ScriptDialog::moveMarker(int row) {
    m_markerRow = row;
    const QRect rect = ui->stepsList->visualItemRect(ui->stepsList->item(row));
    // The row's rectangle is in viewport coordinates and the marker lives in markerColumn, so the
    // centre is mapped up to the dialog and down again.
    const QPoint centre =
        ui->markerColumn->mapFrom(this, ui->stepsList->viewport()->mapTo(this, rect.center()));
    // Centres the marker on the row: a centre at 100 and a height of 16 put its top at 92. The
    // horizontal position is kept.
    ui->stepMarker->move(ui->stepMarker->x(), centre.y() - ui->stepMarker->height() / 2);
    ui->stepMarker->repaint();
    repaint();
}

void ScriptDialog::advanceGauge() {
    // Twenty calls fill the gauge from 0 to 200; the cap holds it there if a scan calls more
    // often.
    ui->scanProgress->setValue(std::min(ui->scanProgress->value() + GaugeStep, GaugeMaximum));
    ui->scanProgress->repaint();
}

// Zero counts as success and shows nothing. As no value comes back, a step that has to end on an
// error must test the result itself, as header() lets its callers do.
void ScriptDialog::reportError(int32_t result) {
    if (result != 0)
        m_context.dialogs.errorReportNonWaiting(this, result);
}

// The gauge starts again from zero for this scan, and the callback moves it on while the scan
// runs.
int ScriptDialog::CountPayTypes() {
    ui->scanProgress->setRange(0, GaugeMaximum);
    ui->scanProgress->setValue(0);
    return script::CountPayTypes(m_context.printer, m_tables, [this] { advanceGauge(); });
}

int ScriptDialog::ScanDocsNFs() {
    ui->scanProgress->setRange(0, GaugeMaximum);
    ui->scanProgress->setValue(0);
    return script::ScanDocsNFs(m_context.printer, m_tables, [this] { advanceGauge(); });
}

void ScriptDialog::ReadCOO() {
    script::ReadCOO(m_context.printer, m_tables);
}

// Sells the 19 test items, one per tax index; the last two cost 10 and count whatever the answer.
int ScriptDialog::itemBlock(const QString& lowPrice, int addition, bool discountEachItem) {
    int sold = 0;
    for (int n = 0; n < ItemsPerReceipt; ++n) {
        QString price = lowPrice;
        if (n == 17 || n == 18) {
            price = QStringLiteral("10");
            m_runningTotal += 10;
        }
        // The loop number doubles as tax index, so each item is sold at a different one, 0 to 18.
        const int32_t result = m_context.printer.ecfVendaItem3d(
            QStringLiteral("1234567890123"), QStringLiteral("Descrevendo o produto"),
            QStringLiteral("001,000"), price, n, QStringLiteral("PC"), QStringLiteral("2"));
        // A refused item is passed over without a message, and the receipt goes on with the
        // others.
        if (result != 0)
            continue;
        ++sold;
        m_runningTotal += addition;
        log(QStringLiteral(": Venda de item (%1)").arg(n));
        if (discountEachItem)
            m_context.printer.ecfDescItem(0, QStringLiteral("Descrevendo o produto"),
                                          QStringLiteral("2"));
    }
    // The number of accepted sales, which itemCancellation uses as its upper bound.
    return sold;
}

void ScriptDialog::paymentBlock() {
    // Without an active payment type there is nothing to share the total over.
    if (m_tables.PayTypeCount <= 0) {
        log(QStringLiteral(": Nenhuma forma de pagamento ativa; pagamentos não efetuados"));
        return;
    }
    // The loop below reads one amount for every position, so the list must hold at least
    // script::PayPositions entries.
    const QStringList amounts = script::paymentAmounts(m_runningTotal, m_tables.PayTypeActive);
    for (int k = 0; k < script::PayPositions; ++k) {
        // A refused payment is skipped without a message; only an accepted one is logged and
        // followed by its two text lines.
        if (m_context.printer.ecfPagamento(0, script::position(k), amounts.at(k), 2) != 0)
            continue;
        log(QStringLiteral(": Pagamento (%1)").arg(k));
        m_context.printer.ecfImpLinha(QStringLiteral("Descricao complementar"));
        m_context.printer.ecfImpLinha(QStringLiteral("Interacao de pagamento n.: %1").arg(k));
    }
}

void ScriptDialog::commercialLinesBlock() {
    log(QStringLiteral(": Linhas Comerciais"));
    for (int line = 1; line <= 8; ++line)
        m_context.printer.ecfImpLinha(
            QStringLiteral("Linha comercial ou promocional n. %1").arg(line));
}

void ScriptDialog::finishingBlock() {
    log(QStringLiteral(": Finalizando o cupom"));
    m_context.printer.ecfFimTransVinc(op(), QStringLiteral("00"));
}

// Reports a refusal and leaves the consequence to the caller: completeReceipt and adjustedReceipt
// end there, itemCancellation and openReceiptCancellation go on, and closedReceiptCancellation
// skips the receipt but still sends the cancellation.
bool ScriptDialog::header() {
    const int32_t result = m_context.printer.ecfImpCab(0);
    reportError(result);
    return result == 0;
}

void ScriptDialog::completeReceipt() {
    log(QStringLiteral(": Print Header"));
    if (!header())
        return;
    itemBlock(QStringLiteral("1"), 1, false);
    paymentBlock();
    commercialLinesBlock();
    finishingBlock();
}

void ScriptDialog::itemCancellation() {
    header(); // a refused header is reported and the step goes on
    const int sold = itemBlock(QStringLiteral("1"), 1, false);
    // Tries the numbers 0 to sold, so 19 sold items mean 20 calls; a refused number just gets no
    // log line.
    for (int i = 0; i <= sold; ++i) {
        if (m_context.printer.ecfCancItemDef(script::itemNumber(i),
                                             QStringLiteral("IGNORE MENSAGEM")) == 0)
            log(QStringLiteral(": Canc. item (%1)").arg(i));
    }
    finishingBlock();
}

void ScriptDialog::openReceiptCancellation() {
    header();
    itemBlock(QStringLiteral("1"), 1, false);
    log(QStringLiteral(": Cancelando o cupom"));
    // The receipt is cancelled straight after its items, with no payment or finishing block, so
    // that it is still open at this point.
    m_context.printer.ecfCancVenda(op());
}

void ScriptDialog::closedReceiptCancellation() {
    log(QStringLiteral(": Print Header"));
    if (header()) {
        itemBlock(QStringLiteral("1"), 1, false);
        paymentBlock();
        commercialLinesBlock();
        finishingBlock();
    }
    log(QStringLiteral(": Cancelando o cupom"));
    // Sent after finishingBlock has closed the receipt, hence a different call from the one for an
    // open receipt.
    m_context.printer.ecfCancDoc(op());
}

// The Discounts step passes kind 0 and also discounts each item; the Surcharge step passes kind 1
// and leaves the items alone.
void ScriptDialog::adjustedReceipt(int32_t kind, const QString& amount, bool discountEachItem) {
    log(QStringLiteral(": Print Header"));
    if (!header())
        return;
    itemBlock(QStringLiteral("5"), 5, discountEachItem);
    // The adjustment applies to the subtotal, so it stands after the last item and before the
    // first payment.
    m_context.printer.ecfCancAcresDescSubTotal(kind, 0, QStringLiteral("Descrevendo o produto"),
                                               amount);
    paymentBlock();
    commercialLinesBlock();
    finishingBlock();
}

void ScriptDialog::simpleDocuments() {
    log(QStringLiteral(": *** CNFs simples ***"));
    for (int p = 0; p < script::DocPositions; ++p) {
        // Takes the positions that are active ("S") and not linked ("N"); linkedDocuments takes
        // the active ones marked "S" in both tables.
        if (m_tables.DocActive[p] != u"S" || m_tables.DocLinked[p] != u"N")
            continue;
        // Called directly and not through header(), so a refusal skips this document without an
        // error report.
        if (m_context.printer.ecfImpCab(0) != 0)
            continue;
        log(QStringLiteral(": Header"));
        m_context.printer.ecfInicCupomNFiscal(1);
        log(QStringLiteral(": Inicia CNF"));
        log(QStringLiteral(": Registra..."));
        // The position p chooses the document type. The value 11 registered here is the same as
        // the payment below, so the document is paid exactly.
        if (m_context.printer.ecfVendaItem78(QStringLiteral("Descrevendo o produto"),
                                             QStringLiteral("11"), p) != 0)
            continue;
        log(QStringLiteral(": Pagamento..."));
        // Paid in the first payment type, "Dinheiro" on a printer as it leaves the factory.
        m_context.printer.ecfPagamento(0, QStringLiteral("00"), QStringLiteral("11"), 0);
        log(QStringLiteral(": Finalizando..."));
        m_context.printer.ecfFimTransVinc(op(), QStringLiteral("00"));
    }
}

void ScriptDialog::linkedDocuments() {
    log(QStringLiteral(": *** CNFs vinculados ***"));
    for (int p = 0; p < script::DocPositions; ++p) {
        if (m_tables.DocActive[p] != u"S" || m_tables.DocLinked[p] != u"S")
            continue;
        if (m_context.printer.ecfImpCab(0) != 0)
            continue;
        // A linked document refers to a receipt, so an ordinary one is made first: a single item
        // at tax index 0, paid with the same 10.
        if (m_context.printer.ecfVendaItem3d(QStringLiteral("1234567890123"),
                                             QStringLiteral("Descrevendo o produto"),
                                             QStringLiteral("001,000"), QStringLiteral("10"), 0,
                                             QStringLiteral("PC"), QStringLiteral("2")) != 0)
            continue;
        // The link kind serves as the payment position for the receipt, except "99", which is paid
        // at position "00" and finished with "01" in place of "00".
        const QString kind = m_tables.DocLinkKind[p];
        const bool wholeReceipt = kind == u"99";
        m_context.printer.ecfPagamento(0, wholeReceipt ? QStringLiteral("00") : kind,
                                       QStringLiteral("10"), 2);
        // The number has to be read while this receipt is the current one, since
        // ecfInicCNFVinculado below needs it in LastCOO.
        ReadCOO();
        log(QStringLiteral(": Finalizando o cupom"));
        m_context.printer.ecfFimTransVinc(op(), wholeReceipt ? QStringLiteral("01")
                                                             : QStringLiteral("00"));
        log(QStringLiteral(": Emitindo vinculado"));
        m_context.printer.ecfLineFeed(1, 4);
        // This second header belongs to the linked document; the first one opened the receipt it
        // refers to.
        m_context.printer.ecfImpCab(0);
        // The amount repeats the 10 paid on the receipt, and p is the document position being
        // tested.
        m_context.printer.ecfInicCNFVinculado(m_tables.LastCOO, script::position(p),
                                              QStringLiteral("10"));
        m_context.printer.ecfFimTransVinc(op(), QStringLiteral("00"));
    }
}

// Only hides the dialog, so the log and the ticks are still there when it is shown again.
void ScriptDialog::leave() {
    ui->stepMarker->setVisible(false);
    hide();
}

// The log goes to a temporary file that replaces the chosen one only once complete; when that
// fails the operator is told and the log stays on screen.
void ScriptDialog::saveLog() {
    QString name = m_context.dialogs.saveFileName(this, QStringLiteral("Salvar LOG"),
                                                  QStringLiteral("Arquivos LOG (*.txt)"),
                                                  QStringLiteral("operLOG.txt"));
    // An empty name means that no file was chosen, and nothing is written.
    if (name.isEmpty())
        return;
    // A name without a suffix gets one: "oper" becomes "oper.txt", while "oper.log" stays as
    // typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".txt");
    const QString text = ui->logText->toPlainText();
    QByteArray contents;
    // Splitting an empty text would still give one empty line, so without this test an empty log
    // would be saved as a lone line break.
    if (!text.isEmpty()) {
        // Every line gets a CR LF, the last one included: "a" and "b" are written as a, CR LF, b,
        // CR LF.
        for (const QString& line : text.split(u'\n'))
            contents += cp1252::encode(line) + "\r\n";
    }
    QSaveFile file(name);
    // The order of the tests matters: commit is reached only after every byte was accepted, and a
    // QSaveFile destroyed without a commit drops its temporary file.
    const bool saved =
        file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit();
    if (!saved)
        m_context.dialogs.errorMessage(
            this, QStringLiteral("Erro de E/S: não foi possível gravar o arquivo %1.").arg(name));
}
