/*
 * Keeps the option boxes, the preview and the shared HeaderOptions value in step. A toggled box
 * rebuilds the mask and writes it to HeaderOptions at once, before anything is saved, which is why
 * cancelling has to put the saved mask back. showMask goes the other way, from a mask to the
 * boxes, and ends in the same updatePreview.
 */
#include "tools/headerlayoutdialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "shell/runvalues.h"
#include "tools/headerlayout.h"
#include "tools/look.h"
#include "ui_headerlayoutdialog.h"

#include <QSignalBlocker>

HeaderLayoutDialog::HeaderLayoutDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::HeaderLayoutDialog>()), m_context(context) {
    ui->setupUi(this);
    paintDialog(this, Qt::white, QColor(0x00, 0x00, 0x80));
    // The order must match headerlayout::Bits, because a box and its bit are paired by index
    // alone.
    m_boxes = {ui->blankAfterCgcCheck,      ui->lineBeforeTitleCheck,    ui->blankAfterTitleCheck,
               ui->lowPaperBlockCheck,      ui->twoLinesAfterTitleCheck, ui->omitAddressCheck,
               ui->omitFirstDashedLineCheck};
    setFixedBorder(true);
    // Every way of ticking a box counts: a click, Space, a screen reader's toggle.
    for (QCheckBox* box : m_boxes)
        connect(box, &QCheckBox::toggled, this, &HeaderLayoutDialog::updatePreview);
    connect(ui->saveButton, &QPushButton::clicked, this, &HeaderLayoutDialog::save);
    connect(ui->printAndSaveButton, &QPushButton::clicked, this, &HeaderLayoutDialog::printAndSave);
    connect(ui->cancelButton, &QPushButton::clicked, this, &HeaderLayoutDialog::cancel);
}

HeaderLayoutDialog::~HeaderLayoutDialog() = default;

void HeaderLayoutDialog::updatePreview() {
    std::array<bool, 7> ticked{};
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        ticked[i] = m_boxes[i]->isChecked();
    const int32_t mask = headerlayout::mask(ticked);
    ui->previewText->setPlainText(headerlayout::previewLines(mask).join(u'\n'));
    m_context.values.HeaderOptions = mask;
    ui->decimalLabel->setText(headerlayout::decimalText(mask));
    ui->hexLabel->setText(headerlayout::hexText(mask));
}

// The boxes show the options in force, whatever set them last, and nothing else changes.
void HeaderLayoutDialog::onActivation() {
    showMask(m_context.values.HeaderOptions);
}

void HeaderLayoutDialog::save() {
    m_savedOptions = m_context.values.HeaderOptions;
    hide();
}

void HeaderLayoutDialog::printAndSave() {
    // The header is printed with the options as they stand in the boxes; a refusal is reported,
    // but the options are still saved and the dialog closes.
    const int32_t result = m_context.printer.ecfImpCab(m_context.values.HeaderOptions);
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
    m_savedOptions = m_context.values.HeaderOptions;
    hide();
}

void HeaderLayoutDialog::cancel() {
    showMask(m_savedOptions);
    hide();
}

void HeaderLayoutDialog::reject() {
    cancel();
}

void HeaderLayoutDialog::showMask(int32_t mask) {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        // Unblocked, each changed box would run updatePreview on a half-set row of boxes and store
        // that passing mask in HeaderOptions.
        const QSignalBlocker quiet(m_boxes[i]); // one update for the whole mask
        // Mask 5 ticks the first and third box. A bit without a box is lost: 13 shows as 5, and
        // updatePreview then stores 5.
        m_boxes[i]->setChecked((mask & headerlayout::Bits[i]) != 0);
    }
    updatePreview();
}
