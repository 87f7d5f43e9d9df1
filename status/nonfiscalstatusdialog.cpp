/*
 * Reads the non-fiscal document types from the printer into two text boxes and exports the lines
 * of both. The status button leads to readStatus(), which hands over to the base class;
 * readTable() is the overridden step that queries the printer. Saving takes the lines held at that
 * moment, so after an error it writes the part of the table read so far.
 */
#include "status/nonfiscalstatusdialog.h"

#include "driver/printer.h"
#include "status/nfstatus.h"
#include "status/tableerror.h"
#include "ui_nonfiscalstatusdialog.h"

NonFiscalStatusDialog::NonFiscalStatusDialog(FormContext context, QWidget* parent)
    : TableStatusDialog(context, parent), ui(std::make_unique<Ui::NonFiscalStatusDialog>()),
      m_documents(nullptr), m_totalizers(nullptr) {
    ui->setupUi(this);
    // The boxes exist only after setupUi(), so both members start on null and get their widgets
    // here, before their first use.
    m_documents = StatusLines(ui->documentsText);
    m_totalizers = StatusLines(ui->totalizersText);
    m_documents.setLines(nfstatus::initialDocumentLines());
    m_totalizers.setLines(nfstatus::initialTotalizerLines());
    // A widget's palette cannot be changed in place, so a copy is altered and set back.
    QPalette blue = ui->readingProgress->palette();
    blue.setColor(QPalette::Highlight, Qt::blue);
    ui->readingProgress->setPalette(blue);
    setUpTable(ui->readingProgress, nfstatus::kPositions,
               {ui->okButton, ui->statusButton, ui->saveButton});
    connect(ui->statusButton, &QPushButton::clicked, this, &NonFiscalStatusDialog::readStatus);
    connect(ui->saveButton, &QPushButton::clicked, this, &NonFiscalStatusDialog::save);
    connect(ui->okButton, &QPushButton::clicked, this,
            &NonFiscalStatusDialog::hideAndResetProgress);
}

NonFiscalStatusDialog::~NonFiscalStatusDialog() = default;

void NonFiscalStatusDialog::readStatus() {
    readWithButtonsDisabled();
}

// One call per position, each giving a line to both boxes; the first error answer ends it.
void NonFiscalStatusDialog::readTable() {
    // Bold is switched on before the header lines are added and off after them, so the position
    // lines below come out in normal weight.
    for (StatusLines* box : {&m_documents, &m_totalizers}) {
        box->setPointSize(8);
        box->clear();
        box->setColor(Qt::black);
        box->setBold(true);
    }
    ui->readingProgress->setValue(0);
    m_documents.add(nfstatus::documentHeaderLines());
    m_totalizers.add(nfstatus::totalizerHeaderLines());
    for (StatusLines* box : {&m_documents, &m_totalizers})
        box->setBold(false);

    for (m_position = 0; m_position < nfstatus::kPositions; ++m_position) {
        const StatusText status = m_context.printer.ecfStatusDocsNFs(m_position);
        if (status.isError()) {
            // The position before may have been free and left silver set, so black comes back
            // before showTableError() gets the box.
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
        advanceGauge(ui->readingProgress, 10);
        m_totalizers.repaint();
    }
}

void NonFiscalStatusDialog::save() {
    saveTable(QString::fromUtf8("Salvando comprovantes não fiscais"),
              QStringLiteral("ECF_cnfs.cmd"),
              nfstatus::exportLines(m_documents.lines(), m_totalizers.lines()));
}

void NonFiscalStatusDialog::hideAndResetProgress() {
    // The boxes keep their lines; only the gauge goes back to 0, as it also does at the start of a
    // reading.
    hide();
    ui->readingProgress->setValue(0);
}
