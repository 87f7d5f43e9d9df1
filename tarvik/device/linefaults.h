// Faults the daemon puts on its line on request, so that clients can be tried against a bad
// line: bytes lost or damaged in either direction, late answers, a device gone quiet.
#ifndef TARVIK_DEVICE_LINEFAULTS_H
#define TARVIK_DEVICE_LINEFAULTS_H

#include <cstdint>
#include <string>

namespace tarvik::device {

class LineFaults {
public:
    // One order of the control socket, without the leading "falha":
    //   descartar N [entrada]   loses the next N bytes sent (or received)
    //   corromper N [entrada]   damages the N-th byte sent (or received) from now on
    //   ruido on|off            damages every byte sent
    //   atrasar MS              holds every answer back MS milliseconds (0: no delay)
    //   silencio                neither reads nor answers anything
    //   normal                  clears every fault
    // Nothing when the order is understood and applied, otherwise what is wrong with it.
    std::string apply(const std::string& order);
    // "descartar=... corromper=..." lines.
    std::string describe() const;

    // The bytes as they leave or arrive through the faulty line.
    std::string outgoing(const std::string& bytes) {
        return pass(bytes, dropOut_, corruptOut_, noise_);
    }
    std::string incoming(const std::string& bytes) {
        return pass(bytes, dropIn_, corruptIn_, false);
    }
    int delayMilliseconds() const { return delay_; }
    bool silent() const { return silent_; }

private:
    static std::string pass(const std::string& bytes, uint64_t& drop, uint64_t& corrupt,
                            bool noise);

    uint64_t dropOut_ = 0;
    uint64_t corruptOut_ = 0;
    uint64_t dropIn_ = 0;
    uint64_t corruptIn_ = 0;
    int delay_ = 0;
    bool silent_ = false;
    bool noise_ = false;
};

} // namespace tarvik::device

#endif
