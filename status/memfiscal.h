#pragma once

#include <QString>
#include <cstdint>
#include <variant>

// What a fiscal memory reading asks the printer for, built from the dialog's fields.
namespace memfiscal {

// The four ways to read, in the order of the dialog's list; the printer numbers them from 1.
enum Mode : int32_t { PrintedByDates = 1, PrintedByReductions, FileByDates, FileByReductions };

struct Request {
    int32_t mode;
    QString startDate;
    QString endDate;
    int32_t firstReduction;
    int32_t lastReduction;
    QString fileName;
};

// The text of a reduction field that is not a whole number.
struct NotANumber {
    QString typed;
};

// Every value is sent whatever the mode (the printer takes those that fit it): the dates and the
// file name as typed, the reductions converted to integers, also when their fields are hidden.
std::variant<Request, NotANumber> request(int item, const QString& startDate,
                                          const QString& endDate, const QString& firstReduction,
                                          const QString& lastReduction, const QString& fileName);

bool showsDates(int item);
bool showsFile(int item);

} // namespace memfiscal
