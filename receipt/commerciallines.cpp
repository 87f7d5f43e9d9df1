/*
 * Keeps the commercial lines in a small text file and converts between its bytes and a list of
 * strings. Reading goes through parse and saving through format, and both settle on exactly Count
 * lines, so callers need not check the length. Failures come back as an empty optional or a
 * SaveResult; showing them is left to the caller.
 */
#include "receipt/commerciallines.h"

#include "driver/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace commerciallines {

QString fileName() {
    return QStringLiteral("linescom.txt");
}

QStringList defaults() {
    return {
        QStringLiteral("Coloque aqui a primeira linha comercial"),
        QStringLiteral("Coloque aqui a segunda linha comercial"),
        QStringLiteral("Coloque aqui a terceira linha comercial"),
        QStringLiteral("Coloque aqui a quarta linha comercial"),
        QStringLiteral("Coloque aqui a quinta linha comercial"),
        QStringLiteral("Coloque aqui a sexta linha comercial"),
        QStringLiteral("Coloque aqui a sétima linha comercial"),
        QStringLiteral("Coloque aqui a oitava linha comercial"),
    };
}

// With "A\r\nB" the first pass finds the break at 2, drops the CR and stores "A"; the second finds
// no break, takes the rest as "B", and six empty lines follow. A final line break adds no extra
// line, because start then equals the size.
QStringList parse(const QByteArray& contents) {
    QStringList lines;
    qsizetype start = 0;
    while (lines.size() < Count && start < contents.size()) {
        qsizetype end = contents.indexOf('\n', start);
        const qsizetype next = end < 0 ? contents.size() : end + 1;
        if (end < 0)
            end = contents.size();
        QByteArray line = contents.mid(start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        lines << cp1252::decode(line);
        start = next;
    }
    while (lines.size() < Count)
        lines << QString();
    return lines;
}

QByteArray format(const QStringList& lines) {
    QByteArray contents;
    // value(i) gives an empty string past the end of a short list; entries past Count are dropped.
    for (int i = 0; i < Count; ++i)
        contents += cp1252::encode(lines.value(i)) + "\r\n";
    return contents;
}

bool exists(const QString& path) {
    return QFileInfo::exists(path);
}

std::optional<QStringList> read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = file.readAll();
    // readAll cannot signal a failure itself, so the error state is checked before partial
    // contents are taken for the whole file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(contents);
}

SaveResult save(const QStringList& lines, const QString& path) {
    // Must be asked before the commit, which creates the file; it decides which failure is
    // reported.
    const bool replacing = exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return replacing ? SaveResult::NotReplaced : SaveResult::WriteFailed;
    const QByteArray contents = format(lines);
    if (file.write(contents) != contents.size()) {
        file.cancelWriting();
        return SaveResult::WriteFailed;
    }
    // Until this succeeds the data is only in a temporary file, and the old file is untouched.
    if (!file.commit())
        return replacing ? SaveResult::NotReplaced : SaveResult::WriteFailed;
    return SaveResult::Saved;
}

QString readErrorText() {
    return QStringLiteral("Erro de E/S: não foi possível ler o arquivo %1.").arg(fileName());
}

QString writeErrorText() {
    return QStringLiteral("Erro de E/S: não foi possível gravar o arquivo %1.").arg(fileName());
}

} // namespace commerciallines
