#include "tarvik/session.h"

#include "tarvik/clock.h"
#include "tarvik/device/client.h"
#include "tarvik/errors.h"
#include "tarvik/files.h"
#include "tarvik/persistence.h"
#include "tarvik/protocollog.h"
#include "tarvik/statustext.h"
#include "tarvik/store.h"
#include "tarvik/text.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace tarvik {

LogArg::LogArg(const char* value) : text(value == nullptr ? "NULL" : quoted(value)) {}

std::string LogArg::str() const {
    if (!byPointer) {
        return text;
    }
    return pointer == nullptr ? "NULL" : "&" + std::to_string(*pointer);
}

namespace {

std::mutex callMutex;
// The text handed out by this thread's last text call: it stays as it is until the same thread
// calls again, whatever other threads ask meanwhile.
thread_local std::string answer;

std::string joined(std::initializer_list<LogArg> args) {
    std::string out;
    for (const LogArg& arg : args) {
        out += out.empty() ? "" : ",";
        out += arg.str();
    }
    return out;
}

void logCall(const char* name, std::initializer_list<LogArg> args) {
    if (debugLogging()) {
        writeLogLine(std::string(">> ") + name + "(" + joined(args) + ")");
    }
}

void logAnswer(const char* name, const std::string& result) {
    if (debugLogging()) {
        writeLogLine(std::string("<< ") + name + " = " + result);
    }
}

struct Outcome {
    int error = err::Ok;
    std::string text;
};

// How long a call waits for the call of another process on the same working directory.
constexpr int kLockWaitMilliseconds = 5000;

// Damaged memories put aside are named in pairs, `tarvik_estado.txt.danificado[.N]` and its
// journal beside it with `.diario`; a pair is taken when either stands at its name (a reset
// that found no state file put a journal alone aside).
const std::string& asideBase() {
    static const std::string base = std::string(kStateFileName) + ".danificado";
    return base;
}

bool pairTaken(int n) {
    struct stat info {};
    const std::string state = asideNameAt(asideBase(), n);
    return ::lstat(state.c_str(), &info) == 0 || ::lstat(journalName(state).c_str(), &info) == 0;
}

int takenPairs() {
    int taken = 0;
    while (pairTaken(taken + 1)) {
        ++taken;
    }
    return taken;
}

// The first name free for a pair: nothing put aside before is ever overwritten.
std::string asideName() {
    return asideNameAt(asideBase(), takenPairs() + 1);
}

// The memory this process holds between calls (store.h).
Store& store() {
    static Store held;
    return held;
}

// The last damaged state file put aside when its journal was not put beside it: a memory reset
// killed between its two renames. Empty when there is none.
std::string asideWithoutJournal() {
    const int taken = takenPairs();
    if (taken == 0) {
        return {};
    }
    const std::string last = asideNameAt(asideBase(), taken);
    struct stat info {};
    return ::lstat(last.c_str(), &info) == 0 && ::lstat(journalName(last).c_str(), &info) != 0
               ? last
               : std::string();
}

// Puts a damaged memory aside, the state file and its journal under one free name. A journal
// left behind by a reset killed between the two joins the state file put aside before it.
bool putAside() {
    const std::string journal = journalName(kStateFileName);
    struct stat info {};
    std::string aside;
    if (::lstat(kStateFileName, &info) == 0) {
        aside = asideName();
        if (std::rename(kStateFileName, aside.c_str()) != 0) {
            return false;
        }
    } else {
        aside = asideWithoutJournal();
        if (aside.empty()) {
            aside = asideName();
        }
    }
    return ::lstat(journal.c_str(), &info) != 0 ||
           std::rename(journal.c_str(), journalName(aside).c_str()) == 0;
}

Outcome perform(Access access, const std::function<Outcome(Printer&)>& command) {
    // Another process's call on this folder finishes first; one that never does leaves this
    // client off line rather than working on a state about to change under it.
    const DirectoryLock lock(kLockWaitMilliseconds);
    if (!lock.held()) {
        return {err::Offline, {}};
    }
    const std::optional<Control> panel = readControlFile(kControlFileName);
    if (!panel || panel->offline) {
        return {err::Offline, {}};
    }
    const Control& control = *panel;
    const int64_t computerNow = computerLocalSeconds();
    Store& memory = store();
    switch (memory.load()) {
    case LoadResult::Loaded:
        break;
    case LoadResult::Missing:
        memory.start(outOfBox(computerNow));
        break;
    case LoadResult::Unrepaired:
        return {err::Incomplete, {}}; // the roll could not be set right: tried again next call
    case LoadResult::Unreadable:
        // A memory that cannot be read is never replaced behind the operator's back: only the
        // memory reset, during a technical intervention, starts afresh, and the damaged file is
        // kept aside for whoever wants to look at it.
        if (access != Access::MemoryReset || !control.intervention) {
            return {err::RamLost, {}};
        }
        if (!putAside()) {
            return {err::FiscalMemoryWrite, {}};
        }
        State fresh = outOfBox(computerNow);
        fresh.inIntervention = true;
        memory.start(std::move(fresh));
        break;
    }
    PaperRoll roll(control.columns);
    Printer printer(memory.state(), control, computerNow, roll);
    Outcome outcome = command(printer);
    if (const int failed = memory.commit(roll.lines())) {
        return {failed, {}};
    }
    return outcome;
}

// The call answered by the printer device on the selected port.
Outcome remote(const char* name, std::initializer_list<LogArg> args, device::Answer expected) {
    const device::Reply reply = device::call(name, args, expected);
    return {reply.error, reply.text};
}

} // namespace

int32_t runAction(const char* name, std::initializer_list<LogArg> args, Access access,
                  const std::function<int(Printer&)>& command) {
    const std::lock_guard<std::mutex> lock(callMutex);
    logCall(name, args);
    const Outcome outcome = device::attached() ? remote(name, args, device::Answer::Number)
                                               : perform(access, [&](Printer& printer) {
                                                     return Outcome{command(printer), {}};
                                                 });
    logAnswer(name, std::to_string(outcome.error));
    return outcome.error;
}

const char* runStatus(const char* name, std::initializer_list<LogArg> args,
                      const std::function<std::string(Printer&)>& command) {
    const std::lock_guard<std::mutex> lock(callMutex);
    logCall(name, args);
    const Outcome outcome = device::attached() ? remote(name, args, device::Answer::Text)
                                               : perform(Access::Printer, [&](Printer& printer) {
                                                     return Outcome{err::Ok, command(printer)};
                                                 });
    answer = outcome.error == err::Ok ? outcome.text : errorAnswer(outcome.error);
    logAnswer(name, quoted(answer));
    return answer.c_str();
}

int32_t runLibraryAction(const char* name, std::initializer_list<LogArg> args,
                         const std::function<int()>& command) {
    const std::lock_guard<std::mutex> lock(callMutex);
    logCall(name, args);
    const int result = command();
    logAnswer(name, std::to_string(result));
    return result;
}

const char* runLibraryText(const char* name, std::initializer_list<LogArg> args,
                           const std::function<std::string()>& command) {
    const std::lock_guard<std::mutex> lock(callMutex);
    logCall(name, args);
    answer = command();
    logAnswer(name, quoted(answer));
    return answer.c_str();
}

} // namespace tarvik
