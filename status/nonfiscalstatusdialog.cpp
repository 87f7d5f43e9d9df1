#include "status/nonfiscalstatusdialog.h"

#include "driver/printer.h"
#include "status/nfstatus.h"
#include "status/tableerror.h"
#include "ui_nonfiscalstatusdialog.h"

NonFiscalStatusDialog::NonFiscalStatusDialog(FormContext context, QWidget* parent)
    : TableStatusDialog(context, parent), ui(std::make_unique<Ui::NonFiscalStatusDialog>()),
      m_documents(nullptr), m_totalizers(nullptr) {
    ui->setupUi(this);
    m_documents = StatusLines(ui->RichEdit1);
    m_totalizers = StatusLines(ui->RichEdit2);
    m_documents.setLines(nfstatus::initialDocumentLines());
    m_totalizers.setLines(nfstatus::initialTotalizerLines());
    QPalette blue = ui->Gauge1->palette();
    blue.setColor(QPalette::Highlight, Qt::blue);
    ui->Gauge1->setPalette(blue);
    setUpTable(ui->Gauge1, nfstatus::kPositions, {ui->Button1, ui->Button2, ui->Button3});
    connect(ui->Button2, &QPushButton::clicked, this, &NonFiscalStatusDialog::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &NonFiscalStatusDialog::Button3Click);
    connect(ui->Button1, &QPushButton::clicked, this, &NonFiscalStatusDialog::Button1Click);
}

NonFiscalStatusDialog::~NonFiscalStatusDialog() = default;

void NonFiscalStatusDialog::Button2Click() {
    readWithButtonsDisabled();
}

// One call per position, each giving a line to both boxes; the first error answer ends it.
void NonFiscalStatusDialog::readTable() {
    for (StatusLines* box : {&m_documents, &m_totalizers}) {
        box->setPointSize(8);
        box->clear();
        box->setColor(Qt::black);
        box->setBold(true);
    }
    ui->Gauge1->setValue(0);
    m_documents.add(nfstatus::documentHeaderLines());
    m_totalizers.add(nfstatus::totalizerHeaderLines());
    for (StatusLines* box : {&m_documents, &m_totalizers})
        box->setBold(false);

    for (m_position = 0; m_position < nfstatus::kPositions; ++m_position) {
        const StatusText status = m_context.printer.ecfStatusDocsNFs(m_position);
        if (status.isError()) {
            m_documents.setColor(Qt::black);
            showTableError(m_context.dialogs, this, m_documents, status);
            return;
        }
        const nfstatus::NfStatus doc = nfstatus::decode(status);
        const QColor color = doc.isFree() ? StatusLines::silver() : QColor(Qt::black);
        m_documents.setColor(color);
        m_totalizers.setColor(color);
        m_documents.add(nfstatus::documentLine(m_position, doc));
        m_documents.repaint();
        m_totalizers.add(nfstatus::totalizerLine(m_position, doc));
        advanceGauge(ui->Gauge1, 10);
        m_totalizers.repaint();
    }
}

void NonFiscalStatusDialog::Button3Click() {
    saveTable(QString::fromUtf8("Salvando comprovantes não fiscais"),
              QStringLiteral("ECF_cnfs.cmd"),
              nfstatus::exportLines(m_documents.lines(), m_totalizers.lines()));
}

void NonFiscalStatusDialog::Button1Click() {
    hide();
    ui->Gauge1->setValue(0);
}
