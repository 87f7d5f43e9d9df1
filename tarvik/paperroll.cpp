/*
 * Turns texts into paper lines and gathers them in lines_ in call order. The layout methods
 * measure and cut first, then pass each piece to add, which swaps control characters one for one,
 * so the measured widths still hold.
 */
#include "tarvik/paperroll.h"

#include "tarvik/text.h"

namespace tarvik {

namespace {

// Paper has no control characters: a CR, LF, tab or escape in a caller's text would break the
// roll's lines (or a terminal showing them), so each prints as a blank.
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Without the cast, accented Windows-1252 bytes could be negative as plain char and would
        // be blanked too.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = ' ';
        }
    }
    return out;
}

} // namespace

void PaperRoll::add(std::string_view text) {
    lines_.push_back(printable(text));
}

void PaperRoll::print(std::string_view text) {
    const auto width = static_cast<std::size_t>(columns_);
    // The loop below adds nothing for an empty text, which must still take one blank line.
    if (text.empty()) {
        lines_.emplace_back();
        return;
    }
    while (!text.empty()) {
        add(text.substr(0, width));
        text.remove_prefix(std::min(width, text.size()));
    }
}

void PaperRoll::printWords(std::string_view text) {
    const auto width = static_cast<std::size_t>(columns_);
    while (text.size() > width) {
        // The search includes index width: with 48 columns, a blank at index 48 leaves a full
        // 48-character line.
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) {
            cut = width;
        }
        add(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
    }
    add(text);
}

void PaperRoll::centre(std::string_view text) {
    const auto width = static_cast<std::size_t>(columns_);
    if (text.size() >= width) {
        print(text);
        return;
    }
    // An odd spare column falls on the right: 5 characters in 48 get 21 blanks before them.
    add(std::string((width - text.size()) / 2, ' ') + std::string(text));
}

void PaperRoll::leftRight(std::string_view left, std::string_view right) {
    const auto width = static_cast<std::size_t>(columns_);
    // The extra 1 keeps a blank between both texts: in 48 columns, 30 and 17 share a line, 30 and
    // 18 don't.
    if (left.size() + right.size() + 1 > width) {
        print(left);
        add(fitRight(right, width));
        return;
    }
    add(std::string(left) + std::string(width - left.size() - right.size(), ' ') +
        std::string(right));
}

void PaperRoll::rule(char c) {
    lines_.emplace_back(static_cast<std::size_t>(columns_), c);
}

void PaperRoll::feed(int count) {
    // A zero or negative count feeds nothing.
    for (int i = 0; i < count; ++i) {
        lines_.emplace_back();
    }
}

} // namespace tarvik
