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

XSerialDialog::XSerialDialog(FormContext context, QWidget* parent) : Form(parent), m_context(context) {
    setObjectName(QStringLiteral("xserial"));
    setWindowTitle(QStringLiteral("Leitura X Serial"));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);

    const QFontMetrics metrics(editFont());
    std::vector<QLabel*> labels;
    for (const xserial::Field& field : xserial::fields()) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(field.edit));
        edit->setReadOnly(true);
        edit->setFont(editFont());
        edit->setFixedWidth(metrics.horizontalAdvance(QString(field.length + 2, u'0')));
        m_edits.push_back(edit);
        QLabel* caption = nullptr;
        if (!field.label.isEmpty()) {
            caption = label(field.label, QStringLiteral("Label%1").arg(field.edit), this);
            caption->setBuddy(edit);
        }
        labels.push_back(caption);
    }

    auto* left = new QGridLayout;
    auto* right = new QGridLayout;
    auto* rates = new QGridLayout;
    const QStringList headings = xserial::taxColumnHeadings();
    for (int column = 0; column < 3; ++column)
        rates->addWidget(label(headings[column], QStringLiteral("LabelCol%1").arg(column), this), 0,
                         column + 1);
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const int edit = xserial::fields()[i].edit;
        if (edit <= 13) {
            left->addWidget(labels[i], edit - 1, 0);
            left->addWidget(m_edits[i], edit - 1, 1);
        } else if (edit >= 44) {
            right->addWidget(labels[i], edit - 44, 0);
            right->addWidget(m_edits[i], edit - 44, 1);
        } else {
            const int row = (edit - 14) / 3;
            const int column = (edit - 14) % 3;
            if (column == 0) {
                QLabel* rowLabel =
                    label(xserial::taxRowLabel(row), QStringLiteral("LabelRow%1").arg(row), this);
                rowLabel->setBuddy(m_edits[i]);
                rates->addWidget(rowLabel, row + 1, 0);
            }
            // Only the value has the row's caption beside it; the other two are named by row
            // and column for screen readers.
            m_edits[i]->setAccessibleName(xserial::taxRowLabel(row) + u' ' + headings[column]);
            rates->addWidget(m_edits[i], row + 1, column + 1);
        }
    }
    left->setColumnStretch(2, 1);
    right->setColumnStretch(2, 1);
    rates->setColumnStretch(4, 1);

    auto* button = new QPushButton(QStringLiteral("OK"), this);
    button->setObjectName(QStringLiteral("Button2"));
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
    for (QLineEdit* edit : m_edits)
        if (edit->objectName().mid(4).toInt() <= 13)
            chain(edit);
    for (QLineEdit* edit : m_edits)
        if (edit->objectName().mid(4).toInt() >= 44)
            chain(edit);
    for (QLineEdit* edit : m_edits) {
        const int number = edit->objectName().mid(4).toInt();
        if (number > 13 && number < 44)
            chain(edit);
    }
    chain(button);

    setFixedBorder(false);
    connect(button, &QPushButton::clicked, this, &XSerialDialog::Button2Click);
}

// The reading is cut by position only: a short answer, an error answer included, fills the
// fields it reaches and leaves the rest empty.
void XSerialDialog::onActivation() {
    const StatusText reading = m_context.printer.ecfLeituraXSerial();
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const xserial::Field& field = xserial::fields()[i];
        m_edits[i]->setText(reading.field(field.position, field.length));
        m_edits[i]->setCursorPosition(0);
    }
}

void XSerialDialog::Button2Click() {
    for (QLineEdit* edit : m_edits)
        edit->clear();
    hide();
}
