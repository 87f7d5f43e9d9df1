/*
 * Reads the tax-rate table into a rich-text box, one printer call per position, and exports what
 * the box shows. Button2 starts a reading, Button3 saves and Button1 hides the dialog. The box is
 * the one store of the results: decoded values are dropped once their line is added, so a save
 * before the first reading exports the instructions.
 */
#include "status/stataliq.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "status/exportfile.h"
#include "status/ratestatus.h"
#include "status/tableerror.h"
#include "ui_stataliq.h"

Tstalqs::Tstalqs(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Tstalqs>()), m_context(context), m_lines(nullptr) {
    ui->setupUi(this);
    // RichEdit1 exists only after setupUi(), so m_lines starts on a null box and is bound here,
    // before its first use.
    m_lines = StatusLines(ui->RichEdit1);
    m_lines.setLines(ratestatus::initialLines());
    // Ten steps a position, matching the step given to advanceGauge(): 16 positions make 160, so a
    // complete reading fills the gauge.
    ui->Gauge1->setRange(0, 10 * ratestatus::kPositions);
    ui->Gauge1->setValue(0);
    QPalette navy = ui->Gauge1->palette();
    navy.setColor(QPalette::Text, Qt::darkBlue);
    navy.setColor(QPalette::HighlightedText, Qt::darkBlue);
    ui->Gauge1->setPalette(navy);
    // No title-bar buttons: the dialog closes only through "OK".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(sizeHint());
    connect(ui->Button2, &QPushButton::clicked, this, &Tstalqs::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &Tstalqs::Button3Click);
    connect(ui->Button1, &QPushButton::clicked, this, &Tstalqs::Button1Click);
}

Tstalqs::~Tstalqs() = default;

void Tstalqs::Button2Click() {
    setButtonsEnabled(false);
    readTable();
    // An error answer makes readTable() return early but normally, so the buttons come back in
    // that case too.
    setButtonsEnabled(true);
}

// One call per position, the lines appearing one by one; the first error answer ends it. The
// gauge is not set back here: only "OK" does that.
void Tstalqs::readTable() {
    m_lines.setPointSize(8);
    m_lines.clear();
    // The colour outlasts clear(); without this the header would be silver after a reading that
    // ended on a free position.
    m_lines.setColor(Qt::black);
    m_lines.add(ratestatus::headerLines());
    m_lines.repaint();
    for (m_position = 0; m_position < ratestatus::kPositions; ++m_position) {
        const StatusText status = m_context.printer.ecfStatusAliquotas(m_position);
        if (status.isError()) {
            m_lines.setColor(Qt::black);
            showTableError(m_context.dialogs, this, m_lines, status);
            return;
        }
        const ratestatus::RateStatus rate = ratestatus::decode(status);
        m_lines.setColor(rate.isFree() ? StatusLines::silver() : QColor(Qt::black));
        m_lines.add(ratestatus::line(m_position, rate));
        // A reading stopped at position 5 has added five steps and leaves 50; the next one goes on
        // from there unless Button1 has set it to 0.
        advanceGauge(ui->Gauge1, 10);
        m_lines.repaint();
    }
}

void Tstalqs::Button3Click() {
    const QString fileName = m_context.dialogs.saveFileName(
        this, QString::fromUtf8("Salvando alíquotas"), QStringLiteral("Arquivo texto (*.txt)"),
        QStringLiteral("ECFaliqs.txt"));
    // An empty name ends the save with nothing written and no message.
    if (fileName.isEmpty())
        return;
    if (const std::optional<QString> error =
            writeExport(fileName, ratestatus::exportLines(m_lines.lines())))
        m_context.dialogs.errorMessage(this, *error);
}

void Tstalqs::Button1Click() {
    hide();
    ui->Gauge1->setValue(0);
}

void Tstalqs::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : {ui->Button1, ui->Button2, ui->Button3})
        button->setEnabled(enabled);
}
