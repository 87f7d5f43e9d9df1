/*
 * Turns the texts of the dialog's fields into a reading request, or hands back the first reduction
 * text that does not convert to an integer.
 */
#include "status/memfiscal.h"

#include "driver/conversion.h"

namespace memfiscal {

std::variant<Request, NotANumber> request(int item, const QString& startDate,
                                          const QString& endDate, const QString& firstReduction,
                                          const QString& lastReduction, const QString& fileName) {
    const auto first = toInt32(firstReduction);
    if (!first)
        return NotANumber{firstReduction};
    const auto last = toInt32(lastReduction);
    if (!last)
        return NotANumber{lastReduction};
    // The list counts from 0 and the modes from 1, so item 2 becomes 3, FileByDates.
    return Request{item + 1, startDate, endDate, *first, *last, fileName};
}

bool showsDates(int item) {
    return item + 1 == PrintedByDates || item + 1 == FileByDates;
}

bool showsFile(int item) {
    return item + 1 == FileByDates || item + 1 == FileByReductions;
}

} // namespace memfiscal
