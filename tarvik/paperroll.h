// What the printer prints, collected line by line during one command and appended to the
// paper-roll text file of the working directory when the command succeeds. Lines are laid out
// for the width of the paper (40 or 48 columns); longer texts wrap as on the real paper.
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
    int columns_;
    std::vector<std::string> lines_;
};

// Appends the lines with CR LF; false when the file cannot be written.
bool appendToRoll(const std::string& path, const std::vector<std::string>& lines);

} // namespace tarvik

#endif
