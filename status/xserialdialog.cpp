/*
 * Builds the serial X reading dialog from the table xserial::fields() returns and fills it from
 * the printer. The constructor makes one read-only edit per table entry and places it by the
 * entry's block, row and column. onActivation() asks the printer for the text and cuts it into
 * those edits, and a click on OK empties them. The shared index ties the steps together:
 * m_edits[i] belongs to fields()[i], so the edits must stay in table order.
 */
#include "status/xserialdialog.h"

#include "driver/printer.h"
#include "status/xseriallayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The form is generated from the layout of the reading rather than drawn: 55 fields in three
// blocks.
QFont labelFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

// The typewriter hint makes Qt look for a fixed-pitch face when Courier New is missing. The edits
// are measured in zeros, a width that suits other characters only in such a face.
QFont editFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(11);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QLabel* label(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(labelFont());
    return l;
}

} // namespace

XSerialDialog::XSerialDialog(FormContext context, QWidget* parent)
    : Form(parent), m_context(context) {
    setObjectName(QStringLiteral("xSerialDialog"));
    setWindowTitle(QStringLiteral("Leitura X Serial"));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);

    const QFontMetrics metrics(editFont());
    std::vector<QLabel*> captions; // beside each field of the two columns; none in the grid
    for (const xserial::Field& field : xserial::fields()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(field.name + QStringLiteral("Edit"));
        edit->setReadOnly(true);
        edit->setFont(editFont());
        // The width allows two characters more than the data, as room for frame and margins: a
        // 4-character field gets six zeros' width, a 21-character one 23.
        edit->setFixedWidth(metrics.horizontalAdvance(QString(field.length + 2, u'0')));
        m_edits.push_back(edit);
        QLabel* caption = nullptr;
        if (field.block != xserial::Block::TaxRates) {
            caption = label(field.label, field.name + QStringLiteral("Label"), this);
            caption->setBuddy(edit);
        }
        // Grid fields push a null here, so that captions[i] stays in step with m_edits[i] and
        // fields()[i].
        captions.push_back(caption);
    }

    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    auto* rates = new QGridLayout;
    const QStringList headings = xserial::taxColumnHeadings();
    const QStringList headingNames = xserial::taxColumnNames();
    // Row 0 of the grid holds the headings and column 0 the row captions, hence the + 1 on both:
    // the totalizer (column 1) of rate row 3 lands in cell (4, 2).
    for (int column = 0; column < headings.size(); ++column)
        rates->addWidget(
            label(headings[column], headingNames[column] + QStringLiteral("Label"), this), 0,
            column + 1);
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const xserial::Field& field = xserial::fields()[i];
        switch (field.block) {
        case xserial::Block::Receipts:
            left->addWidget(captions[i], field.row, 0);
            left->addWidget(m_edits[i], field.row, 1);
            break;
        case xserial::Block::NonFiscal:
            right->addWidget(captions[i], field.row, 0);
            right->addWidget(m_edits[i], field.row, 1);
            break;
        case xserial::Block::TaxRates:
            // A rate row has three fields but needs its caption once, so the value field alone
            // creates it.
            if (field.column == xserial::Value) {
                QLabel* rowLabel =
                    label(xserial::taxRowLabel(field.row),
                          xserial::taxRowName(field.row) + QStringLiteral("Label"), this);
                rowLabel->setBuddy(m_edits[i]);
                rates->addWidget(rowLabel, field.row + 1, 0);
            }
            // Only the value has the row's caption beside it; the other two are named by row
            // and column for screen readers.
            m_edits[i]->setAccessibleName(xserial::taxRowLabel(field.row) + u' ' +
                                          headings[field.column]);
            rates->addWidget(m_edits[i], field.row + 1, field.column + 1);
            break;
        }
    }
    // The stretch goes to an empty column just past the last used one, so spare width gathers
    // there instead of pulling captions and edits apart.
    left->setColumnStretch(2, 1);
    right->setColumnStretch(2, 1);
    rates->setColumnStretch(4, 1);

    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setObjectName(QStringLiteral("okButton"));
    QFont buttonFont(QStringLiteral("Courier New"));
    buttonFont.setPixelSize(16);
    buttonFont.setBold(true);
    button->setFont(buttonFont);
    button->setDefault(true);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addSpacing(8);
    layout->addLayout(rates);
    layout->addLayout(buttons);

    // Tab order: the left column, the right column, the grid row by row, then OK.
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    // fields() lists the tax rates before the non-fiscal block, so a single pass would tab from
    // the left column into the grid. One pass per block gives the order seen on screen.
    for (const xserial::Block block :
         {xserial::Block::Receipts, xserial::Block::NonFiscal, xserial::Block::TaxRates})
        for (std::size_t i = 0; i < m_edits.size(); ++i)
            if (xserial::fields()[i].block == block)
                chain(m_edits[i]);
    chain(button);

    setFixedBorder(false);
    connect(button, &QPushButton::clicked, this, &XSerialDialog::emptyAndHide);
}

// The reading is cut by position only: a short answer, an error answer included, fills the
// fields it reaches and leaves the rest empty.
void XSerialDialog::onActivation() {
    const StatusText reading = m_context.printer.ecfLeituraXSerial();
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const xserial::Field& field = xserial::fields()[i];
        m_edits[i]->setText(reading.field(field.position, field.length));
        // Back to the start, so that a value wider than its edit shows its first characters.
        m_edits[i]->setCursorPosition(0);
    }
}

// Emptied before hiding, so the old figures are gone until the next onActivation() reads new ones.
void XSerialDialog::emptyAndHide() {
    for (QLineEdit* edit : m_edits)
        edit->clear();
    hide();
}
