#pragma once

#include "tests/support/fakeprinter.h"
#include "tests/support/formfixture.h"
#include "tests/support/popups.h"
#include "tests/support/workdir.h"

#include <QColor>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <functional>
#include <gtest/gtest.h>

// A scripted printer that also lets a test look at the dialog while each table status call is
// being answered, i.e. while the reading runs.
class WatchedPrinter : public FakePrinter {
public:
    std::function<void()> duringStatus;

    StatusText ecfStatusAliquotas(int32_t position) override {
        watch();
        return FakePrinter::ecfStatusAliquotas(position);
    }
    StatusText ecfStatusPayTypes(int32_t position) override {
        watch();
        return FakePrinter::ecfStatusPayTypes(position);
    }
    StatusText ecfStatusDocsNFs(int32_t position) override {
        watch();
        return FakePrinter::ecfStatusDocsNFs(position);
    }

private:
    void watch() {
        if (duringStatus)
            duringStatus();
    }
};

// How one line of a rich-text box is drawn.
struct ShownLine {
    QString text;
    QString color;
    bool bold;
    bool operator==(const ShownLine&) const = default;
};

inline void PrintTo(const ShownLine& line, std::ostream* out) {
    *out << '"' << line.text.toStdString() << "\" " << line.color.toStdString()
         << (line.bold ? " bold" : "");
}

inline std::vector<ShownLine> shownLines(QTextEdit* box) {
    std::vector<ShownLine> lines;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        const QTextCharFormat format = block.charFormat();
        lines.push_back(
            {block.text(), format.foreground().color().name(), format.fontWeight() == QFont::Bold});
    }
    return lines;
}

// A table status dialog with a watched printer, scripted boxes and a working folder of its own.
template <class F> struct TableFixture : FormFixture<F, WatchedPrinter> {
    // The table is read into the box of this name.
    explicit TableFixture(const QString& table) : table(table) {}

    const QString table;
    WorkingDirectory dir;

    QPushButton* button(const QString& name) { return this->template child<QPushButton>(name); }
    void click(const QString& name) { clickButton(button(name)); }
    QProgressBar* gauge() { return this->template child<QProgressBar>("readingProgress"); }
    // The table's box, or the one named.
    QTextEdit* box(const QString& name = {}) {
        return this->template child<QTextEdit>(name.isEmpty() ? table : name);
    }
    QStringList texts(const QString& name = {}) {
        QStringList lines;
        for (const ShownLine& line : shownLines(box(name)))
            lines << line.text;
        return lines;
    }
    // Which of the buttons are enabled, in the order given.
    std::vector<bool> enabled(std::initializer_list<const char*> names) {
        std::vector<bool> states;
        for (const char* name : names)
            states.push_back(button(name)->isEnabled());
        return states;
    }
};

inline QByteArray fixture(const char* name) {
    QFile file(QStringLiteral(STATUS_FIXTURES "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}
