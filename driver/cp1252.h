#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit encoding of every text the printer and our files exchange. Characters
// it cannot hold become '?', as the platform's own conversion does.
namespace cp1252 {
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
} // namespace cp1252
