#include "app/keynames.h"

#include <cstring>

QString KeyNames::translate(const char* context, const char* sourceText, const char*, int) const {
    if (!context || !sourceText || std::strcmp(context, "QShortcut") != 0)
        return {};
    // Ctrl, Shift, Alt, Ins, Del, Backspace, Tab, Esc, Home, End and the function keys read the
    // same in Portuguese; Qt's own names stand for them.
    static const std::pair<const char*, const char*> names[] = {
        {"Space", "Espaço"},
        {"Return", "Enter"},
        {"PgDown", "PgDn"},
        {"Left", "Seta para a esquerda"},
        {"Right", "Seta para a direita"},
        {"Up", "Seta para cima"},
        {"Down", "Seta para baixo"},
        {"Print", "Print Screen"},
        {"Help", "Ajuda"},
        {"Meta", "Win"},
    };
    for (const auto& [english, portuguese] : names) {
        if (std::strcmp(sourceText, english) == 0)
            return QString::fromUtf8(portuguese);
    }
    return {};
}
