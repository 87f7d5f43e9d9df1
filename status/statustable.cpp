/*
 * Builds the texts the table dialogs share, each function working from its arguments alone. For an
 * export they chain: exportTitle() frames the title, exportLines() sets it above the display
 * lines, and exportBytes() turns the list into file contents.
 */
#include "status/statustable.h"

#include "driver/cp1252.h"

namespace statustable {

QString positionNumber(int position) {
    // 7 gives "7) " and 12 gives "12)", so the text that follows starts in the same column.
    return QString::number(position) + (position < 10 ? QStringLiteral(") ") : QStringLiteral(")"));
}

QString errorLine(const StatusText& answer) {
    return QString::fromUtf8("Ocorreu o erro de número ") + answer.errorDigits();
}

QStringList communicationFailureCauses() {
    return {QString(9, u' '),
            QStringLiteral("CAUSAS:"),
            QString(9, u' '),
            QStringLiteral("        - Impressora fora de linha ou desligada."),
            QString::fromUtf8("        - Verifique se o cabo está conectado."),
            QString::fromUtf8("        - Verifique se a porta serial em uso está correta.")};
}

QString exportTitle(const QString& title) {
    const QString frame(8, u'#');
    return frame + u' ' + title + u' ' + frame;
}

QStringList exportLines(const QString& titleLine, const QStringList& display) {
    const QString fourBlanks(4, u' ');
    // An empty display still gives three lines: the title and the two blank ones.
    return QStringList{titleLine, fourBlanks} + display + QStringList{fourBlanks};
}

QByteArray exportBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += cp1252::encode(line) + "\r\n";
    return bytes;
}

} // namespace statustable
