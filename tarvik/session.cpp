#include "tarvik/session.h"

#include "tarvik/clock.h"
#include "tarvik/errors.h"
#include "tarvik/persistence.h"
#include "tarvik/protocollog.h"
#include "tarvik/statustext.h"
#include "tarvik/text.h"

#include <cstdio>
#include <mutex>

namespace tarvik {

LogArg::LogArg(const char* value) : text(value == nullptr ? "NULL" : quoted(value)) {}

LogArg::LogArg(const int32_t* value)
    : text(value == nullptr ? "NULL" : "&" + std::to_string(*value)) {}

namespace {

std::mutex callMutex;
std::string answer; // the text handed out by the last status call

std::string joined(std::initializer_list<LogArg> args) {
    std::string out;
    for (const LogArg& arg : args) {
        out += out.empty() ? "" : ",";
        out += arg.text;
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

Outcome perform(Access access, const std::function<Outcome(Printer&)>& command) {
    const Control control = readControl(kControlFileName);
    if (control.offline) {
        return {err::Offline, {}};
    }
    const int64_t computerNow = computerLocalSeconds();
    State state;
    std::string saved;
    switch (loadStateFile(kStateFileName, state, saved)) {
    case LoadResult::Loaded:
        break;
    case LoadResult::Missing:
        state = outOfBox(computerNow);
        break;
    case LoadResult::Unreadable:
        // A memory that cannot be read is never replaced behind the operator's back: only the
        // memory reset, during a technical intervention, starts afresh, and the damaged file is
        // kept aside for whoever wants to look at it.
        if (access != Access::MemoryReset || !control.intervention) {
            return {err::RamLost, {}};
        }
        if (std::rename(kStateFileName, (std::string(kStateFileName) + ".danificado").c_str()) !=
            0) {
            return {err::FiscalMemoryWrite, {}};
        }
        state = outOfBox(computerNow);
        state.inIntervention = true;
        break;
    }
    PaperRoll roll(control.columns);
    Printer printer(state, control, computerNow, roll);
    Outcome outcome = command(printer);
    const std::string text = serialize(state);
    if (text != saved && !writeFileAtomically(kStateFileName, text)) {
        return {err::FiscalMemoryWrite, {}};
    }
    appendToRoll(kPaperRollName, roll.lines());
    return outcome;
}

} // namespace

int32_t runAction(const char* name, std::initializer_list<LogArg> args, Access access,
                  const std::function<int(Printer&)>& command) {
    const std::lock_guard<std::mutex> lock(callMutex);
    logCall(name, args);
    const Outcome outcome = perform(access, [&](Printer& printer) {
        return Outcome{command(printer), {}};
    });
    logAnswer(name, std::to_string(outcome.error));
    return outcome.error;
}

const char* runStatus(const char* name, std::initializer_list<LogArg> args,
                      const std::function<std::string(Printer&)>& command) {
    const std::lock_guard<std::mutex> lock(callMutex);
    logCall(name, args);
    const Outcome outcome = perform(Access::Printer, [&](Printer& printer) {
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
