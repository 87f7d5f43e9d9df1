#include "tarvik/paperroll.h"

#include "tarvik/text.h"

#include <cstdio>

namespace tarvik {

void PaperRoll::print(std::string_view text) {
    const auto width = static_cast<std::size_t>(columns_);
    if (text.empty()) {
        lines_.emplace_back();
        return;
    }
    while (!text.empty()) {
        lines_.emplace_back(text.substr(0, width));
        text.remove_prefix(std::min(width, text.size()));
    }
}

void PaperRoll::printWords(std::string_view text) {
    const auto width = static_cast<std::size_t>(columns_);
    while (text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) {
            cut = width;
        }
        lines_.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
    }
    lines_.emplace_back(text);
}

void PaperRoll::centre(std::string_view text) {
    const auto width = static_cast<std::size_t>(columns_);
    if (text.size() >= width) {
        print(text);
        return;
    }
    lines_.push_back(std::string((width - text.size()) / 2, ' ') + std::string(text));
}

void PaperRoll::leftRight(std::string_view left, std::string_view right) {
    const auto width = static_cast<std::size_t>(columns_);
    if (left.size() + right.size() + 1 > width) {
        print(left);
        lines_.push_back(fitRight(right, width));
        return;
    }
    lines_.push_back(std::string(left) + std::string(width - left.size() - right.size(), ' ') +
                     std::string(right));
}

void PaperRoll::rule(char c) {
    lines_.emplace_back(static_cast<std::size_t>(columns_), c);
}

void PaperRoll::feed(int count) {
    for (int i = 0; i < count; ++i) {
        lines_.emplace_back();
    }
}

bool appendToRoll(const std::string& path, const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return true;
    }
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (file == nullptr) {
        return false;
    }
    bool ok = true;
    for (const std::string& line : lines) {
        ok = ok && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
             std::fwrite("\r\n", 1, 2, file) == 2;
    }
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

} // namespace tarvik
