// An amount written out in Portuguese words, as a cheque carries it:
// 123456 cents -> "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS".
#ifndef TARVIK_AMOUNTWORDS_H
#define TARVIK_AMOUNTWORDS_H

#include <cstdint>
#include <string>

namespace tarvik {

// Whole numbers up to 999 999 999 999.
std::string numberInWords(int64_t value);
std::string amountInWords(int64_t cents, const std::string& currencySingular,
                          const std::string& currencyPlural);

} // namespace tarvik

#endif
