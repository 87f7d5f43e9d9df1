// What the printer prints, collected line by line during one command and appended to the
// paper-roll text file of the working directory when the command is committed (commit.h).
// Lines are laid out for the width of the paper (40 or 48 columns); longer texts wrap as on the
// real paper; control characters print as blanks.
#ifndef TARVIK_PAPERROLL_H
#define TARVIK_PAPERROLL_H

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

inline constexpr const char* kPaperRollName = "tarvik_bobina.txt";

class PaperRoll {
public:
    explicit PaperRoll(int columns = 48) : columns_(columns) {}

    int columns() const { return columns_; }
    void print(std::string_view text);      // left-aligned, wrapped
    void printWords(std::string_view text); // wrapped between words
    void centre(std::string_view text);
    void leftRight(std::string_view left, std::string_view right);
    void rule(char c = '-');
    void feed(int lines);

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    void add(std::string_view text);

    int columns_;
    std::vector<std::string> lines_;
};

} // namespace tarvik

#endif
