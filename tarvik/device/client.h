// The library's side of the line: when a device is configured for the selected port, each printer
// call travels to it as a frame and its answer comes back the same way.
//
// Configuration, read at every call: TARVIK_COM1 and TARVIK_COM2 name the terminals of the
// devices on COM1 and COM2 (ChangePort chooses; COM1 until then). TARVIK_BAUD sets the rate
// (115200), TARVIK_ACK_MS how long a frame waits for the device's ACK (500) and TARVIK_ANSWER_MS
// how long for the answer after it (3000). No device named for the port: the in-process printer.
#ifndef TARVIK_DEVICE_CLIENT_H
#define TARVIK_DEVICE_CLIENT_H

#include "tarvik/session.h"

#include <initializer_list>
#include <string>

namespace tarvik::device {

inline constexpr int kAttempts = 3;

void selectPort(int port);
// Whether the selected port has a device.
bool attached();

// What a call expects back: an answer number (actions) or a status text.
enum class Answer { Number, Text };

struct Reply {
    int error = 0;    // the answer number, or the error of the call
    std::string text; // the status text, when the answer is one
};
// Sends the call and waits for its answer, retrying a frame that got no answer or a damaged one.
// 4 (off line) only when nothing was sent: no terminal, or another client kept the line. Once
// the frame went out without an intelligible answer (none, damaged, of the wrong kind), 79: the
// command may have run.
Reply call(const char* name, std::initializer_list<LogArg> args, Answer expected);

} // namespace tarvik::device

#endif
