/*
 * Runs a command that arrived as a number and an encoded argument list. The number leads to a
 * name, the name to a runner, and the runner, built from the function's own signature, converts
 * the arguments through one Holder per parameter before it calls the function. The function's
 * return type decides whether the answer is a number or a text. Whatever fails before the call
 * becomes a refusal, with the function not run.
 */
#include "tarvik/device/dispatch.h"

#include "tarvik/device/commands.h"
#include "tarvik/device/frame.h"
#include "tarvik/errors.h"

#include <tarvik.h>

#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace tarvik::device {

namespace {

// An argument turned into what the function takes, alive during the call.
template <class T> struct Holder;

// Accepts only the Integer kind; a text that looks like a number is refused.
template <> struct Holder<int32_t> {
    int32_t value = 0;
    bool load(const Arg& arg) {
        const std::optional<int32_t> number =
            arg.kind == ArgKind::Integer ? parseInteger(arg.text) : std::nullopt;
        value = number.value_or(0);
        return number.has_value();
    }
    int32_t get() { return value; }
};

// Keeps a null text apart from an empty one. A text with a zero byte inside is refused, because
// the function would see it end there.
template <> struct Holder<const char*> {
    std::string value;
    bool null = false;
    bool load(const Arg& arg) {
        null = arg.kind == ArgKind::NullText;
        value = arg.text;
        return null || (arg.kind == ArgKind::Text && value.find('\0') == std::string::npos);
    }
    const char* get() { return null ? nullptr : value.c_str(); }
};

// The function gets the address of the holder's own copy, loaded with the caller's number. What it
// writes there ends with the holder, as the answer carries the return value alone.
template <> struct Holder<int32_t*> {
    int32_t value = 0;
    bool null = false;
    bool load(const Arg& arg) {
        null = arg.kind == ArgKind::NullPointer;
        const std::optional<int32_t> number =
            arg.kind == ArgKind::Pointer ? parseInteger(arg.text) : std::nullopt;
        value = number.value_or(0);
        return null || number.has_value();
    }
    int32_t* get() { return null ? nullptr : &value; }
};

// The false marks the command as not run, which Device counts as refused instead of executed.
Dispatched refused(int error) {
    return {kAnswerRefused, std::to_string(error), false};
}
Dispatched answered(int32_t number) {
    return {kAnswerNumber, std::to_string(number), true};
}
// Copies the text at once; a null return becomes an empty text answer.
Dispatched answered(const char* text) {
    return {kAnswerText, text == nullptr ? "" : text, true};
}

template <class R, class... A, std::size_t... I>
Dispatched invoke(R (*function)(A...), const std::vector<Arg>& args, std::index_sequence<I...>) {
    // The holders own the strings and numbers that get() points to, so they have to outlive the
    // call.
    std::tuple<Holder<A>...> holders;
    // The count is compared first, since args[I] is read without a bounds check. The fold then
    // loads from left to right and stops at the first argument that does not fit. With no
    // parameters it is true, so an empty list runs the function.
    if (args.size() != sizeof...(A) || !(std::get<I>(holders).load(args[I]) && ...)) {
        return refused(err::WrongParameter);
    }
    return answered(function(std::get<I>(holders).get()...));
}

// Deduces the parameter types from the function pointer, hiding them behind one common call shape.
// A parameter type without a Holder fails to compile.
template <class R, class... A> auto runner(R (*function)(A...)) {
    return [function](const std::vector<Arg>& args) {
        return invoke(function, args, std::index_sequence_for<A...>{});
    };
}

using Runner = std::function<Dispatched(const std::vector<Arg>&)>;

// Built once, at the first call. The macro makes key and function from the same word, so they
// cannot drift apart, and the keys view string literals, which last as long as the program.
const std::map<std::string_view, Runner>& runners() {
#define TARVIK_RUNNER(name)                                                                        \
    { #name, runner(&name) }
    static const std::map<std::string_view, Runner> table = {
        TARVIK_RUNNER(ecfImpCab),
        TARVIK_RUNNER(ecfVendaItem3d),
        TARVIK_RUNNER(ecfVenda_Item),
        TARVIK_RUNNER(ecfCancItem),
        TARVIK_RUNNER(ecfCancItemDef),
        TARVIK_RUNNER(ecfDescItem),
        TARVIK_RUNNER(ecfCancAcresDescSubTotal),
        TARVIK_RUNNER(ecfPagamento),
        TARVIK_RUNNER(ecfPagTransfer),
        TARVIK_RUNNER(ecfInfosCupom),
        TARVIK_RUNNER(ecfFimTransVinc),
        TARVIK_RUNNER(ecfCancVenda),
        TARVIK_RUNNER(ecfCancDoc),
        TARVIK_RUNNER(ecfLeituraX),
        TARVIK_RUNNER(ecfReducaoZ),
        TARVIK_RUNNER(ecfLXGerencial),
        TARVIK_RUNNER(ecfRZGerencial),
        TARVIK_RUNNER(ecfLeituraXSerial),
        TARVIK_RUNNER(ecfLeitMemFisc),
        TARVIK_RUNNER(ecfInicCupomNFiscal),
        TARVIK_RUNNER(ecfVendaItem78),
        TARVIK_RUNNER(ecfInicCNFVinculado),
        TARVIK_RUNNER(ecfImpLinha),
        TARVIK_RUNNER(ecfLineFeed),
        TARVIK_RUNNER(ecfAbreGaveta),
        TARVIK_RUNNER(ecfAutentica),
        TARVIK_RUNNER(ecfInfoCliente),
        TARVIK_RUNNER(ecfImpCheque),
        TARVIK_RUNNER(ecfChequeBelmar300),
        TARVIK_RUNNER(ecfImpChequeCorsel),
        TARVIK_RUNNER(ecfStatusImp),
        TARVIK_RUNNER(ecfStatusCupom),
        TARVIK_RUNNER(ecfStatusAliquotas),
        TARVIK_RUNNER(ecfStatusPayTypes),
        TARVIK_RUNNER(ecfStatusDocsNFs),
        TARVIK_RUNNER(ecfStatusVincs),
        TARVIK_RUNNER(ecfStatusUser),
        TARVIK_RUNNER(ecfStatusEquipo),
        TARVIK_RUNNER(ecfStatusTroco),
        TARVIK_RUNNER(ecfStatusNumItens),
        TARVIK_RUNNER(ecfCargaAliqSelect),
        TARVIK_RUNNER(ecfPayPatterns),
        TARVIK_RUNNER(ecfProgNFComprov),
        TARVIK_RUNNER(ecfProgHeader30),
        TARVIK_RUNNER(ecfAcertaData),
        TARVIK_RUNNER(ecfPrgCod),
        TARVIK_RUNNER(ecfCargaCodCripto),
        TARVIK_RUNNER(ecfGrava),
        TARVIK_RUNNER(ecfResetRAM),
    };
#undef TARVIK_RUNNER
    return table;
}

} // namespace

Dispatched dispatch(unsigned char command, std::string_view payload) {
    const auto found = runners().find(commandName(command));
    // An unknown number has an empty name and is refused as an invalid command, before its payload
    // is decoded.
    if (commandName(command).empty() || found == runners().end()) {
        return refused(err::InvalidCommand);
    }
    const std::optional<std::vector<Arg>> args = decodeArgs(payload);
    if (!args) {
        return refused(err::WrongParameter);
    }
    return found->second(*args);
}

// True when table and runners match one to one. The loop finds a command without a runner; the
// size comparison finds a runner without a number, such as 50 runners for 49 commands.
bool dispatchCoversCommands() {
    for (unsigned char number = 1; number <= commandCount(); ++number) {
        if (runners().count(commandName(number)) == 0) {
            return false;
        }
    }
    return runners().size() == commandCount();
}

} // namespace tarvik::device
