// Programming of the printer's tables and settings, and the service operations of a
// technical intervention.
#include "tarvik/printer.h"

#include "common/guardcode.h"
#include "tarvik/clock.h"
#include "tarvik/errors.h"
#include "tarvik/text.h"

#include <cstdlib>

namespace tarvik {

namespace {

constexpr std::size_t kTitleWidth = 20;

int parsePosition(const std::string& text, int limit) {
    const auto value = parseDigits(text, 2);
    return value && *value < limit ? static_cast<int>(*value) : -1;
}

bool yesNo(const std::string& text, bool& out) {
    if (text == "S" || text == "N") {
        out = text == "S";
        return true;
    }
    return false;
}

// A company number: digits (punctuation allowed), at most 18; when it has the 14 digits of
// a CNPJ, its two check digits must match.
bool validCnpj(const std::string& text) {
    const std::string digits = registrationDigits(text);
    if (digits.empty() || digits.size() > 18) {
        return false;
    }
    if (digits.size() != 14) {
        return true;
    }
    auto check = [&](std::size_t length) {
        static const int weights[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        const int* w = weights + (13 - length);
        int sum = 0;
        for (std::size_t i = 0; i < length; ++i) {
            sum += (digits[i] - '0') * w[i];
        }
        const int rest = sum % 11;
        return rest < 2 ? 0 : 11 - rest;
    };
    return check(12) == digits[12] - '0' && check(13) == digits[13] - '0';
}

bool validIe(const std::string& text) {
    if (upper(trimmed(text)) == "ISENTO") {
        return true;
    }
    const std::string digits = registrationDigits(text);
    return !digits.empty() && digits.size() <= 16;
}

} // namespace

// Tables are programmed outside documents and before the day's first sale (or during a
// technical intervention).
static int programmingGate(const State& st, bool inIntervention, int busy) {
    if (st.current.kind != DocKind::None) {
        return busy;
    }
    if (!inIntervention && st.day.open) {
        return err::SalePeriod;
    }
    return err::Ok;
}

int Printer::cargaAliq(const std::string& position, const std::string& nature,
                       const std::string& rate) {
    const int pos = parsePosition(position, kTaxPositions);
    if (pos < 0) {
        return err::RatePositionUnavailable;
    }
    if (nature != "T" && nature != "S") {
        return err::WrongParameter;
    }
    if (const int gate = programmingGate(st_, intervention(), busyError())) {
        return gate;
    }
    TaxRate& r = st_.rates[pos];
    if (trimmed(rate).empty()) {
        // Freeing a position is a technician's job.
        if (!intervention()) {
            return err::NeedsIntervention;
        }
        if (r.amount != 0) {
            return err::InvalidChange;
        }
        r = TaxRate{};
        return err::Ok;
    }
    const auto value = parseDigits(rate, 4);
    if (!value) {
        return err::InvalidValue;
    }
    if (r.programmed) {
        // Sending a position the rate it already holds changes nothing, so a table read back
        // from the printer can be sent again with new rates added to it.
        return r.nature == nature[0] && r.rate == *value ? err::Ok : err::PositionProgrammed;
    }
    r.programmed = true;
    r.nature = nature[0];
    r.rate = static_cast<int>(*value);
    r.amount = 0;
    return err::Ok;
}

int Printer::payPatterns(const std::string& position, const std::string& description) {
    const int pos = parsePosition(position, kPayTypes);
    if (pos < 0) {
        return err::NoSuchPosition;
    }
    if (description.size() > kTitleWidth) {
        return err::LineLength;
    }
    if (const int gate = programmingGate(st_, intervention(), busyError())) {
        return gate;
    }
    PayType& p = st_.payTypes[pos];
    // A type sent the name it already shows changes nothing, so a table read back from the
    // printer can be sent again with new types added to it, also on a day with amounts.
    if (p.active && !trimmed(description).empty() &&
        fitLeft(description, kTitleWidth) == fitLeft(p.name, kTitleWidth)) {
        return err::Ok;
    }
    if (p.amount != 0) {
        return err::InvalidChange;
    }
    if (trimmed(description).empty()) {
        for (const DocType& t : st_.docTypes) {
            if (t.active && t.linked && t.linkKind == pos) {
                return err::InvalidChange; // a non-fiscal type is linked to it
            }
        }
        p = PayType{};
        return err::Ok;
    }
    p.active = true;
    p.name = description;
    return err::Ok;
}

int Printer::progNFComprov(const std::string& position, const std::string& description,
                           const std::string& discount, const std::string& surcharge,
                           const std::string& cancellation, const std::string& paymentRequired,
                           const std::string& linked, const std::string& linkKind) {
    const int pos = parsePosition(position, kDocTypes);
    if (pos < 0) {
        return err::NoSuchPosition;
    }
    if (trimmed(description).empty()) {
        return err::WrongParameter;
    }
    DocType type;
    if (!yesNo(discount, type.discount) || !yesNo(surcharge, type.surcharge) ||
        !yesNo(cancellation, type.cancellation) || !yesNo(paymentRequired, type.paymentRequired) ||
        !yesNo(linked, type.linked)) {
        return err::WrongParameter;
    }
    if (type.linked) {
        const auto kind = parseDigits(linkKind, 2);
        if (!kind || (*kind >= kPayTypes && *kind != kLinkToReceipt)) {
            return err::WrongParameter;
        }
        if (*kind < kPayTypes && !st_.payTypes[*kind].active) {
            return err::PaymentUndefined;
        }
        type.linkKind = static_cast<int>(*kind);
    }
    if (const int gate = programmingGate(st_, intervention(), busyError())) {
        return gate;
    }
    const DocType& old = st_.docTypes[pos];
    // The same for a non-fiscal type sent again as it stands.
    if (old.active && fitLeft(old.title, kTitleWidth) == fitLeft(description, kTitleWidth) &&
        old.discount == type.discount && old.surcharge == type.surcharge &&
        old.cancellation == type.cancellation && old.paymentRequired == type.paymentRequired &&
        old.linked == type.linked && (!type.linked || old.linkKind == type.linkKind)) {
        return err::Ok;
    }
    if (old.count != 0 || old.sales != 0 || old.cancellations != 0) {
        return err::InvalidChange;
    }
    type.active = true;
    // The title has twenty columns in the printer's table; a longer one keeps what fits.
    type.title = description.substr(0, kTitleWidth);
    st_.docTypes[pos] = type;
    return err::Ok;
}

int Printer::progHeader(const std::string& line1, const std::string& line2,
                        const std::string& line3, int store, int equipment, const std::string& cnpj,
                        const std::string& ie, const std::string& im) {
    if (const int gate = programmingGate(st_, intervention(), busyError())) {
        return gate;
    }
    if (line1.size() > 48 || line2.size() > 48 || line3.size() > 48) {
        return err::LineLength;
    }
    if (store < 0 || store > 9999 || equipment < 0 || equipment > 9999 || im.size() > 15) {
        return err::WrongParameter;
    }
    const bool keepRegistration = trimmed(cnpj).empty() && trimmed(ie).empty();
    if (!keepRegistration) {
        if (!validCnpj(cnpj)) {
            return err::InvalidCnpj;
        }
        if (!validIe(ie)) {
            return err::InvalidIe;
        }
    }
    User& current = st_.user();
    const bool newUser =
        !keepRegistration && (trimmed(cnpj) != current.cnpj || trimmed(ie) != current.ie);
    if (newUser) {
        // A new company registration is recorded in the fiscal memory: only during an
        // intervention, and only so many times.
        if (!intervention()) {
            return err::NeedsIntervention;
        }
        if (static_cast<int>(st_.users.size()) >= kMaxUsers) {
            return err::TooManyUsers;
        }
        current.endedAt = now();
        current.grandTotal = st_.grandTotal;
        User next;
        next.cnpj = trimmed(cnpj);
        next.ie = trimmed(ie);
        next.startedAt = now();
        next.restartsAtStart = st_.restarts;
        st_.users.push_back(next);
        st_.coo = 0;
        st_.last = LastDocument{};
    }
    User& u = st_.user();
    u.lines = {line1, line2, line3};
    u.store = store;
    u.equipment = equipment;
    // A mere change of the printed header leaves a blank municipal registration as it was.
    if (!(keepRegistration && trimmed(im).empty())) {
        u.im = trimmed(im);
    }
    return err::Ok;
}

int Printer::acertaData(int day, int month, int year, int hour, int minute, int second) {
    if (st_.current.kind != DocKind::None) {
        return busyError();
    }
    // The year is checked before it is turned into a full year: any int may come in.
    if (year < 0 || year > 99) {
        return err::InvalidDate;
    }
    const CivilTime t{2000 + year, month, day, hour, minute, second};
    if (!validCivil(t)) {
        return err::InvalidDate;
    }
    const int64_t target = fromCivil(t);
    const int64_t delta = target - now();
    if (!intervention()) {
        if (std::llabs(delta) > 3600) {
            return err::OneHourOnly;
        }
        if (st_.dateAdjustedOn == today()) {
            return err::DateAlreadyChanged;
        }
    }
    // The clock never goes back before a day already closed or under way.
    const int64_t targetDay = dayOf(target);
    if ((!st_.fiscalMemory.empty() && targetDay < st_.fiscalMemory.back().day) ||
        (st_.day.open && targetDay < st_.day.day)) {
        return err::InvalidDate;
    }
    st_.clockOffset += delta;
    if (!intervention()) {
        st_.dateAdjustedOn = today();
    }
    return err::Ok;
}

int Printer::prgCod(int size) {
    if (size < 1 || size > 13) {
        return err::WrongParameter;
    }
    if (st_.current.kind != DocKind::None) {
        return busyError();
    }
    st_.codeSize = size;
    return err::Ok;
}

int Printer::cargaCodCripto(const std::string& encoding) {
    if (encoding.size() != 10) {
        return err::WrongParameter;
    }
    if (st_.current.kind != DocKind::None) {
        return busyError();
    }
    if (!st_.gtEncoding.empty() && !intervention()) {
        return err::EncodingProgrammed;
    }
    for (char c : encoding) {
        if (c < 'A' || c > 'Z') {
            return err::ForbiddenSymbol;
        }
    }
    for (std::size_t i = 0; i < encoding.size(); ++i) {
        if (encoding.find(encoding[i], i + 1) != std::string::npos) {
            return err::RepeatedSymbol;
        }
    }
    st_.gtEncoding = encoding;
    return err::Ok;
}

int Printer::guardCode(const std::string& serial) {
    return guard::guardCode(serial);
}

int Printer::grava(const std::string& guard, const std::string& serial, const std::string& brand,
                   const std::string& stations, const std::string& model) {
    if (!intervention()) {
        return err::NeedsIntervention;
    }
    const auto code = parseDigits(guard, 4);
    const int expected = guardCode(serial);
    if (!code || guard.size() != 4 || expected < 0 || *code != expected || serial.size() > 10 ||
        trimmed(brand).empty() || brand.size() > 11 || trimmed(model).empty() ||
        model.size() > 16) {
        return err::WrongParameter;
    }
    const auto count = parseDigits(stations, 2);
    if (!count || *count == 0) {
        return err::WrongParameter;
    }
    st_.serial = serial;
    st_.brand = brand;
    st_.stations = trimmed(stations);
    st_.model = model;
    return err::Ok;
}

int Printer::resetRam() {
    if (!intervention()) {
        return err::NeedsIntervention;
    }
    // Everything but the tax rates, the header, the identification, the counters, the grand
    // total and the fiscal memory is erased; the cash payment type stays, as it always must.
    for (TaxRate& r : st_.rates) {
        r.amount = 0;
    }
    for (PayType& p : st_.payTypes) {
        p = PayType{};
    }
    st_.payTypes[0].active = true;
    st_.payTypes[0].name = "Dinheiro";
    st_.docTypes = {};
    st_.links = {};
    st_.current = Document{};
    st_.last = LastDocument{};
    st_.day = DayTotals{};
    st_.codeSize = 13;
    st_.shiftChange = 0;
    st_.shiftStartedAt = now();
    st_.authDocumentCoo = -1;
    st_.authCount = 0;
    ++st_.restarts;
    return err::Ok;
}

} // namespace tarvik
