#pragma once

#include <QTranslator>

// The names of keys in shortcut texts (the menus' "Shift+Ins"), as Brazilian Portuguese
// Windows programs show them. Qt's Portuguese texts translate the standard buttons but leave
// these names in English ("Space", "Up"), so the program supplies them.
class KeyNames : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};
