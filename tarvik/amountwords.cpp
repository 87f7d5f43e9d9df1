/*
 * Spells amounts in Portuguese by cutting a number into groups of three digits. belowThousand()
 * words one group, numberInWords() adds the group names and joins the groups, and amountInWords()
 * does this for the whole units and the cents separately before adding the currency. The words
 * carry no accents, so the text is plain ASCII.
 */
#include "tarvik/amountwords.h"

#include <vector>

namespace tarvik {

namespace {

const char* const kUnits[] = {"",       "UM",        "DOIS",      "TRES",    "QUATRO",
                              "CINCO",  "SEIS",      "SETE",      "OITO",    "NOVE",
                              "DEZ",    "ONZE",      "DOZE",      "TREZE",   "QUATORZE",
                              "QUINZE", "DEZESSEIS", "DEZESSETE", "DEZOITO", "DEZENOVE"};
// The first two entries are never read: 1 to 19 come whole from kUnits.
const char* const kTens[] = {"",          "",         "VINTE",   "TRINTA",  "QUARENTA",
                             "CINQUENTA", "SESSENTA", "SETENTA", "OITENTA", "NOVENTA"};
const char* const kHundreds[] = {
    "",           "CENTO",      "DUZENTOS",   "TREZENTOS",  "QUATROCENTOS",
    "QUINHENTOS", "SEISCENTOS", "SETECENTOS", "OITOCENTOS", "NOVECENTOS"};

// Gives an empty string for 0. Exactly 100 is "CEM", while 101 uses the table's "CENTO" and
// becomes "CENTO E UM".
std::string belowThousand(int value) {
    if (value == 100) {
        return "CEM";
    }
    std::vector<std::string> parts;
    if (value >= 100) {
        parts.emplace_back(kHundreds[value / 100]);
    }
    const int rest = value % 100;
    if (rest >= 20) {
        parts.emplace_back(kTens[rest / 10]);
        if (rest % 10 != 0) {
            parts.emplace_back(kUnits[rest % 10]);
        }
    } else if (rest > 0) {
        parts.emplace_back(kUnits[rest]);
    }
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : " E ") + part;
    }
    return out;
}

} // namespace

std::string numberInWords(int64_t value) {
    if (value == 0) {
        return "ZERO";
    }
    struct Group {
        int64_t size;
        const char* one;
        const char* many;
    };
    const Group groups[] = {{1000000000, "BILHAO", "BILHOES"},
                            {1000000, "MILHAO", "MILHOES"},
                            {1000, "MIL", "MIL"},
                            {1, "", ""}};
    std::vector<std::pair<std::string, int>> pieces; // words and the group's own value
    for (const Group& g : groups) {
        // For 1234567 the counts are 0, 1, 234 and 567. The remainder also drops anything above
        // the billions group.
        const int count = static_cast<int>(value / g.size % 1000);
        if (count == 0) {
            continue;
        }
        std::string words;
        // One thousand is "MIL", not "UM MIL"; 2000 takes the general branch and gives "DOIS MIL".
        if (g.size == 1000 && count == 1) {
            words = "MIL";
        } else if (g.size == 1) {
            words = belowThousand(count);
        } else {
            words = belowThousand(count) + " " + (count == 1 ? g.one : g.many);
        }
        pieces.emplace_back(words, count);
    }
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            // "E" joins the last group when it is below a hundred or a round hundred.
            const int last = pieces[i].second;
            // The test uses the group's own count, not its size: 1200 is "MIL E DUZENTOS", 1234 is
            // "MIL DUZENTOS E TRINTA E QUATRO", and 2500000 is "DOIS MILHOES E QUINHENTOS MIL".
            const bool joinWithE = i + 1 == pieces.size() && (last < 100 || last % 100 == 0);
            out += joinWithE ? " E " : " ";
        }
        out += pieces[i].first;
    }
    return out;
}

std::string amountInWords(int64_t cents, const std::string& currencySingular,
                          const std::string& currencyPlural) {
    const int64_t units = cents / 100;
    const int64_t fraction = cents % 100;
    std::string out;
    if (units > 0) {
        out = numberInWords(units);
        // "UM MILHAO DE REAIS": round millions take "DE" before the currency.
        if (units >= 1000000 && units % 1000000 == 0) {
            out += " DE";
        }
        out += " " + (units == 1 ? currencySingular : currencyPlural);
    }
    // With no whole units the currency is left out: 5 cents give "CINCO CENTAVOS". Zero cents in
    // all give an empty string, not "ZERO".
    if (fraction > 0) {
        out += (out.empty() ? "" : " E ") + numberInWords(fraction) +
               (fraction == 1 ? " CENTAVO" : " CENTAVOS");
    }
    return out;
}

} // namespace tarvik
