/*
 * Keeps the faults ordered for a line and applies them to the bytes passing through it. apply
 * parses an order into the fields, describe prints them, and pass alters the bytes while counting
 * the fields down, so a fault lasts across calls until it is used up.
 */
#include "tarvik/device/linefaults.h"

#include "tarvik/device/frame.h"

#include <sstream>
#include <vector>

namespace tarvik::device {

namespace {

constexpr int32_t kMaxCount = 1000000;
// In milliseconds, so ten minutes.
constexpr int32_t kMaxDelay = 600000;

} // namespace

std::string LineFaults::apply(const std::string& order) {
    std::istringstream in(order);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    if (words.size() == 1 && words[0] == "normal") {
        *this = LineFaults();
        return {};
    }
    if (words.size() == 1 && words[0] == "silencio") {
        // No order but "normal" takes this back.
        silent_ = true;
        return {};
    }
    if (words.size() == 2 && words[0] == "ruido" && (words[1] == "on" || words[1] == "off")) {
        noise_ = words[1] == "on";
        return {};
    }
    if (words.size() == 2 && words[0] == "atrasar") {
        const std::optional<int32_t> delay = parseInteger(words[1]);
        if (!delay || *delay < 0 || *delay > kMaxDelay) {
            return "atraso inválido: " + words[1];
        }
        delay_ = *delay;
        return {};
    }
    const bool received = words.size() == 3 && words[2] == "entrada";
    if ((words.size() == 2 || received) && (words[0] == "descartar" || words[0] == "corromper")) {
        const std::optional<int32_t> count = parseInteger(words[1]);
        // Zero is allowed for "descartar", where it cancels a loss still pending; "corromper"
        // counts from 1, the very next byte.
        if (!count || *count < (words[0] == "descartar" ? 0 : 1) || *count > kMaxCount) {
            return "quantidade inválida: " + words[1];
        }
        const bool drop = words[0] == "descartar";
        uint64_t& target =
            received ? (drop ? dropIn_ : corruptIn_) : (drop ? dropOut_ : corruptOut_);
        // A new count replaces what was left of the old one; it is not added to it.
        target = static_cast<uint64_t>(*count);
        return {};
    }
    return "ordem desconhecida: " + order;
}

std::string LineFaults::describe() const {
    return "descartar=" + std::to_string(dropOut_) + "\ncorromper=" + std::to_string(corruptOut_) +
           "\ndescartar_entrada=" + std::to_string(dropIn_) +
           "\ncorromper_entrada=" + std::to_string(corruptIn_) +
           "\natraso_ms=" + std::to_string(delay_) + "\nsilencio=" + (silent_ ? "1" : "0") +
           "\nruido=" + (noise_ ? "1" : "0") + "\n";
}

std::string LineFaults::pass(const std::string& bytes, uint64_t& drop, uint64_t& corrupt,
                             bool noise) {
    std::string out;
    for (char byte : bytes) {
        if (drop > 0) {
            --drop;
            // Lost bytes do not count towards the damaged one: with drop 2 and corrupt 1, "abcd"
            // loses a and b, damages c and keeps d.
            continue;
        }
        // The count runs down to the one byte it damages.
        const bool damaged = noise || corrupt == 1;
        if (corrupt > 0) {
            --corrupt;
        }
        // Flipping all bits guarantees a changed byte: 0x06 becomes 0xF9.
        out += damaged ? static_cast<char>(byte ^ 0xFF) : byte;
    }
    return out;
}

} // namespace tarvik::device
