/*
 * Turns the panel into key=value text and back, and reads it from disk. formatControl and
 * parseControl share the key names only by spelling, so a field added to one needs the same key in
 * the other. readControlFile keeps an absent file apart from a refused one, and readControl folds
 * both into the defaults.
 */
#include "tarvik/control.h"

#include "tarvik/files.h"
#include "tarvik/text.h"

#include <sstream>

namespace tarvik {

std::string formatControl(const Control& c) {
    std::ostringstream out;
    out << "# Painel da impressora virtual tarvik: uma chave=valor por linha (veja tarvikctl).\n"
        << "fora_de_linha=" << (c.offline ? 1 : 0) << "\n"
        << "intervencao=" << (c.intervention ? 1 : 0) << "\n"
        << "papel_acabando=" << (c.paperLow ? 1 : 0) << "\n"
        << "documento=" << (c.document ? 1 : 0) << "\n"
        << "cheque=" << (c.cheque ? 1 : 0) << "\n"
        << "cheques_inseridos=" << c.chequeInsertions << "\n"
        << "dias_avancados=" << c.dayAdvances << "\n"
        << "gavetas_fechadas=" << c.drawerCloses << "\n"
        << "colunas=" << c.columns << "\n";
    return out.str();
}

Control parseControl(const std::string& text) {
    Control c;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline cuts at the \n only, so a file with CRLF line ends leaves a \r behind the value.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto equals = line.find('=');
        // The heading formatControl writes holds an = of its own, so the # test has to stand
        // beside the search for =.
        if (line.empty() || line[0] == '#' || equals == std::string::npos) {
            continue;
        }
        const std::string key = trimmed(line.substr(0, equals));
        const auto value = parseInteger(line.substr(equals + 1), 9);
        if (!value) {
            continue;
        }
        const int v = static_cast<int>(*value);
        // Lines apply in file order, so a repeated key ends with its last readable value. A flag
        // is set by any number but 0: cheque=2 reads as true and is written back as 1.
        if (key == "fora_de_linha") {
            c.offline = v != 0;
        } else if (key == "intervencao") {
            c.intervention = v != 0;
        } else if (key == "papel_acabando") {
            c.paperLow = v != 0;
        } else if (key == "documento") {
            c.document = v != 0;
        } else if (key == "cheque") {
            c.cheque = v != 0;
        } else if (key == "cheques_inseridos") {
            c.chequeInsertions = v;
        } else if (key == "dias_avancados") {
            c.dayAdvances = v;
        } else if (key == "gavetas_fechadas") {
            c.drawerCloses = v;
        } else if (key == "colunas" && (v == 40 || v == 48)) {
            // Another width changes nothing: colunas=44 leaves 48, or the width an earlier line
            // set.
            c.columns = v;
        }
    }
    return c;
}

std::optional<Control> readControlFile(const std::string& path) {
    // A panel of a few lines: anything larger is not one.
    constexpr std::size_t kLimit = 64 * 1024;
    std::string content;
    switch (readRegularFile(path, kLimit, content)) {
    case ReadResult::Read:
        return parseControl(content);
    case ReadResult::Missing:
        return Control{};
    case ReadResult::Refused:
        break;
    }
    return std::nullopt;
}

Control readControl(const std::string& path) {
    return readControlFile(path).value_or(Control{});
}

} // namespace tarvik
