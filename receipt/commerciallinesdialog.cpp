#include "receipt/commerciallinesdialog.h"

#include "driver/printer.h"
#include "receipt/commerciallines.h"
#include "shell/dialogs.h"
#include "ui_commerciallinesdialog.h"

#include <QStyle>
#include <algorithm>

namespace {

constexpr int TypedLength = 48; // what the operator may type in a line

} // namespace

CommercialLinesDialog::CommercialLinesDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::CommercialLinesDialog>()), m_context(context) {
    ui->setupUi(this);
    m_edits = {ui->line1Edit, ui->line2Edit, ui->line3Edit, ui->line4Edit,
               ui->line5Edit, ui->line6Edit, ui->line7Edit, ui->line8Edit};
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->saveButton, &QPushButton::clicked, this, &CommercialLinesDialog::save);
    connect(ui->sendButton, &QPushButton::clicked, this, &CommercialLinesDialog::send);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

CommercialLinesDialog::~CommercialLinesDialog() = default;

// The edits always show what is on disk, so unsaved changes go when the operator leaves.
void CommercialLinesDialog::onActivation() {
    if (!commerciallines::exists()) {
        showLines(commerciallines::defaults());
        return;
    }
    const auto saved = commerciallines::read();
    if (!saved) {
        m_context.dialogs.errorMessage(this, commerciallines::readErrorText());
        return;
    }
    showLines(*saved);
}

void CommercialLinesDialog::save() {
    if (commerciallines::exists()) {
        const auto answer = m_context.dialogs.confirm(
            this, QStringLiteral("Você deseja substituir o registro em disco das linhas "
                                 "comerciais atualmente em uso?"));
        if (answer == Dialogs::Answer::No) {
            hide();
            return;
        }
        // Closed without an answer: no permission to replace the file; the typed lines stay.
        if (answer != Dialogs::Answer::Yes)
            return;
    }
    switch (commerciallines::save(lines())) {
    case commerciallines::SaveResult::Saved:
        break;
    case commerciallines::SaveResult::NotReplaced:
        m_context.dialogs.message(
            this, QStringLiteral("Não foi possível deletar e substituir o arquivo de registro"));
        break;
    case commerciallines::SaveResult::WriteFailed:
        // The lines stay in the edits, so the operator can try again.
        m_context.dialogs.errorMessage(this, commerciallines::writeErrorText());
        return;
    }
    hide();
}

// Sends what the edits show, saved or not.
void CommercialLinesDialog::send() {
    for (QLineEdit* edit : std::as_const(m_edits)) {
        const int32_t result = m_context.printer.ecfImpLinha(edit->text());
        if (result != 0) {
            m_context.dialogs.errorReport(this, result);
            return;
        }
    }
}

// A line longer than the operator may type (written by another editor) is shown whole, so that
// sending or saving it again does not cut it.
void CommercialLinesDialog::showLines(const QStringList& lines) {
    for (int i = 0; i < m_edits.size(); ++i) {
        const QString line = lines.value(i);
        m_edits[i]->setMaxLength(std::max<int>(TypedLength, int(line.size())));
        m_edits[i]->setText(line);
    }
}

QStringList CommercialLinesDialog::lines() const {
    QStringList texts;
    for (const QLineEdit* edit : m_edits)
        texts << edit->text();
    return texts;
}
