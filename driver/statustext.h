#pragma once

#include <QByteArray>
#include <QString>

// A status answer of the printer, copied out of the library the moment it arrives. Positions are
// 1-based byte positions; reading past the end yields what exists, or an empty text.
class StatusText {
public:
    StatusText() = default;
    explicit StatusText(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    static StatusText fromLibrary(const char* text);

    // An error answer carries "Erro" anywhere; its number then sits at positions 7-9.
    bool isError() const { return m_bytes.contains("Erro"); }
    QString errorDigits() const { return field(7, 3); }
    QString field(int position, int length) const;
    QString text() const;
    int size() const { return int(m_bytes.size()); }

private:
    QByteArray m_bytes;
};
