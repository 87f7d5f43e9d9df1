#pragma once

#include "driver/statustext.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <cstdint>
#include <functional>

class Printer;

// What the intervention script works with besides its dialog: the steps, the fixed texts of its
// printer calls, its arithmetic and the tables its status scans fill.
namespace script {

// The captions of the check list, in the order the steps run.
QStringList stepCaptions();

// The operator name every report, cancellation and finishing of the script carries.
inline const QString OperatorName = QStringLiteral("Calvora4");

// A line of the log: the time in the locale's long time format, then the text. The zone that
// the format may name is left out: the log shows the clock's time, not where it runs.
QString logLine(const QLocale& locale, const QTime& time, const QString& text);
// A time format without its time-zone fields ("HH:mm:ss t" gives "HH:mm:ss").
QString withoutTimeZone(const QString& timeFormat);

// Item numbers of the cancellation loop: "0000" to "0019".
QString itemNumber(int item);
// A payment position: "00" to "20".
QString position(int index);
// The running total shared over the active payment types, rounded to the nearest cent (a half
// to the even neighbour). The count must be above 0.
QString paymentAmount(int32_t runningTotal, int payTypeCount);

constexpr int DocPositions = 20;
constexpr int PayPositions = 21;

// The amounts of the payment block, one per position "00" to "20": the share at every position
// but the last active one, which takes what the other active positions leave of the running
// total, so that the shares add up to it (rounded shares alone may fall short of it). When the
// other shares leave nothing, the last gets the share too. Empty without an active position.
QStringList paymentAmounts(int32_t runningTotal, const std::array<bool, PayPositions>& active);

// The tables the status scans fill, kept for the whole run of the program.
struct Tables {
    int PayTypeCount = 0;
    // Which positions the last count found active.
    std::array<bool, PayPositions> PayTypeActive{};
    std::array<QString, DocPositions> DocActive;
    std::array<QString, DocPositions> DocLinked;
    std::array<QString, DocPositions> DocLinkKind;
    int ActiveDocCount = 0;
    int SimpleDocCount = 0;
    int LinkedDocCount = 0;
    QString LastCOO;
};

// Told after each status query, so the dialog can advance its gauge.
using Progress = std::function<void()>;

// Counts the active payment types over positions 0 to 20 and notes which they are; an error
// answer counts as inactive.
int CountPayTypes(Printer& printer, Tables& tables, const Progress& progress);
// Reads the non-fiscal document table; a position that answers with an error keeps what an
// earlier scan stored.
int ScanDocsNFs(Printer& printer, Tables& tables, const Progress& progress);
// The number of the open receipt, "000000" when the printer answers with an error.
void ReadCOO(Printer& printer, Tables& tables);

} // namespace script
