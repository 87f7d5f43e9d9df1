#include "receipt/typinglimit.h"

#include <QLineEdit>
#include <algorithm>

void limitTyping(QLineEdit* edit, int limit) {
    // The edit's limit follows its text down to `limit`, never below what it holds.
    edit->setMaxLength(std::max(limit, int(edit->text().size())));
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, limit](const QString& text) {
        edit->setMaxLength(std::max(limit, int(text.size())));
    });
}

void setTextPastLimit(QLineEdit* edit, const QString& text, int limit) {
    edit->setMaxLength(std::max(limit, int(text.size())));
    edit->setText(text);
}
