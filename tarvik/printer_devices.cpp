// The document station: authentication and cheque filling.
#include "tarvik/printer.h"

#include "tarvik/amountwords.h"
#include "tarvik/clock.h"
#include "tarvik/errors.h"
#include "tarvik/text.h"

namespace tarvik {

namespace {

// Marks documents and fills cheques, printing both on the roll. Each command first refuses to run
// during an intervention, then looks in ctl_ for paper in place, and checks its limits and
// arguments before it changes anything. What has been done already is kept in st_: authentications
// are counted against the current COO, and a filled cheque is remembered by the insertion count it
// was filled under.
constexpr int kAuthenticationsPerDocument = 5;
constexpr std::size_t kAuthenticationWidth = 48;
constexpr std::size_t kWordsWidth = 120; // two lines of the cheque
constexpr std::size_t kCityWidth = 30;   // the place in the cheque's date line

const char* const kMonths[] = {"JANEIRO",  "FEVEREIRO", "MARCO",    "ABRIL",
                               "MAIO",     "JUNHO",     "JULHO",    "AGOSTO",
                               "SETEMBRO", "OUTUBRO",   "NOVEMBRO", "DEZEMBRO"};

} // namespace

int Printer::autentica(const std::string& text) {
    if (intervention()) {
        return err::Intervention;
    }
    if (!ctl_.document) {
        return err::AuthNoPaper;
    }
    // Authentications belong to the last document issued.
    if (st_.authDocumentCoo != st_.coo) {
        // With five authentications made on COO 120, a call after COO 121 is issued starts again
        // from zero.
        st_.authDocumentCoo = st_.coo;
        st_.authCount = 0;
    }
    if (st_.authCount >= kAuthenticationsPerDocument) {
        return err::AuthLimit;
    }
    // Counting comes before printing, so the printed numbers run from 1 to 5 and a sixth call
    // stops at the limit above.
    ++st_.authCount;
    roll_.print("[AUTENTICACAO " + zeroPadded(st_.authCount, 1) + " COO:" + zeroPadded(st_.coo, 6) +
                "]");
    roll_.print(text.substr(0, kAuthenticationWidth));
    return err::Ok;
}

int Printer::cheque(ChequeModel model, int bank, const std::string& amount,
                    const std::string& payee, const std::string& city, const std::string& date,
                    const std::string& special, const std::string& currencySingular,
                    const std::string& currencyPlural) {
    if (intervention()) {
        return err::Intervention;
    }
    if (!ctl_.cheque) {
        return err::ChequeNotPlaced;
    }
    if (st_.chequeFilledInsertion == ctl_.chequeInsertions) {
        return err::ChequeSequence; // this cheque was filled already
    }
    if (bank < 0 || bank > 999) {
        return err::WrongParameter;
    }
    const auto value = parseDigits(amount, 12);
    if (!value || *value == 0) {
        return err::InvalidValue;
    }
    if (payee.size() > 65) {
        return err::LineLength;
    }
    const std::string day = trimmed(date);
    const bool longDate = model == ChequeModel::Belmar300;
    // Belmar300 takes eight digits and the other models six: "05032024" and "050324" both give 5
    // March 2024. The digit check also keeps std::stoi below from throwing on letters.
    if (day.size() != (longDate ? 8u : 6u) || !parseDigits(day, 8)) {
        return err::InvalidDate;
    }
    CivilTime when;
    when.day = std::stoi(day.substr(0, 2));
    when.month = std::stoi(day.substr(2, 2));
    when.year = longDate ? std::stoi(day.substr(4, 4)) : 2000 + std::stoi(day.substr(4, 2));
    if (!validCivil(when)) {
        return err::InvalidDate;
    }
    std::string singular = "REAL";
    std::string plural = "REAIS";
    // The other models ignore the currency names passed in and keep REAL and REAIS.
    if (longDate) {
        if (trimmed(currencySingular).empty() || trimmed(currencyPlural).empty()) {
            return err::WrongParameter;
        }
        singular = trimmed(currencySingular);
        plural = trimmed(currencyPlural);
    }
    const std::string words = amountInWords(*value, singular, plural);
    if (words.size() > kWordsWidth) {
        return err::AmountInWordsTooLong;
    }
    // The insertion is marked only after every check has passed, so a refused call can be repeated
    // with the same cheque still in place.
    st_.chequeFilledInsertion = ctl_.chequeInsertions;
    roll_.rule('.');
    roll_.leftRight("[CHEQUE] BANCO " + zeroPadded(bank, 3), "R$ " + money(*value));
    roll_.printWords(words);
    roll_.printWords("PAGUE A " + payee);
    roll_.print(trimmed(city).substr(0, kCityWidth) + ", " + std::to_string(when.day) + " DE " +
                kMonths[when.month - 1] + " DE " + std::to_string(when.year));
    if (!trimmed(special).empty()) {
        roll_.print(special);
    }
    roll_.rule('.');
    return err::Ok;
}

} // namespace tarvik
