// The virtual printer's control panel: a small text file in the working directory that the
// library reads at every call and that `tarvikctl` (or a test, or a person with an editor)
// writes. It stands for the things a person does to a real printer: pulling the cable, opening
// it for a technical intervention, running out of paper, putting a document or a cheque into
// its slot, closing the cash drawer, and letting a day go by.
#ifndef TARVIK_CONTROL_H
#define TARVIK_CONTROL_H

#include <optional>
#include <string>

namespace tarvik {

inline constexpr const char* kControlFileName = "tarvik_controle.txt";

struct Control {
    bool offline = false;      // every printer call answers 4
    bool intervention = false; // technical intervention (state 99)
    bool paperLow = false;     // paper near its end
    bool document = false;     // a document in the authentication slot
    bool cheque = false;       // a cheque in the cheque slot
    int chequeInsertions = 0;  // counts the cheques put in, so a filled one is not filled again
    int dayAdvances = 0;       // days the clock was moved forward
    int drawerCloses = 0;      // times the cash drawer was pushed closed
    int columns = 48;          // paper width, 40 or 48 columns
};

std::string formatControl(const Control& control);
// Unknown keys and malformed lines are ignored; missing keys keep their defaults.
Control parseControl(const std::string& text);
// The panel in the file at `path`: the defaults when there is none, nothing when the name holds
// something that cannot be read as a panel (not a regular file, too large).
std::optional<Control> readControlFile(const std::string& path);
// The same with the defaults for a panel that cannot be read.
Control readControl(const std::string& path);

} // namespace tarvik

#endif
