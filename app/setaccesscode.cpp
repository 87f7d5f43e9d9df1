/*
 * Replaces the stored access code from a dialogue on the terminal. The command-line entry turns
 * down input that is not a terminal, then hands over to the routine that asks twice, compares,
 * checks the length and stores. Each question holds its own echo guard, so echo is back on before
 * an answer is judged. Storing comes last, so each earlier refusal leaves the old code in place.
 */
#include "app/setaccesscode.h"

#include "tools/accesscode.h"

#include <QString>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Turns the terminal's echo off for as long as it lives.
class NoEcho {
public:
    explicit NoEcho(int fd) : m_fd(fd) {
        // Stays inactive when fd is no terminal or its settings cannot be read, so the destructor
        // restores only settings that were saved.
        m_active = isatty(fd) && tcgetattr(fd, &m_saved) == 0;
        if (m_active) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            // TCSAFLUSH also drops input typed but not yet read, so keys pressed before the prompt
            // do not slip into the code.
            m_active = tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
        }
    }
    ~NoEcho() {
        if (m_active)
            tcsetattr(m_fd, TCSAFLUSH, &m_saved);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;
    bool active() const { return m_active; }

private:
    int m_fd;
    termios m_saved{};
    bool m_active = false;
};

std::optional<QString> ask(std::FILE* in, std::FILE* out, const char* prompt) {
    std::string line;
    {
        // Echo off before the prompt, so that nothing typed after it is ever shown.
        const NoEcho quiet(fileno(in));
        std::fputs(prompt, out);
        std::fflush(out);
        int c;
        while ((c = std::fgetc(in)) != EOF && c != '\n')
            line.push_back(char(c));
        if (quiet.active())
            std::fputc('\n', out); // the Enter that was not echoed
        // End of input with nothing typed is no answer, while a bare Enter gives an empty string,
        // refused later by the length check. Text cut off by end of input still counts as a line.
        if (c == EOF && line.empty())
            return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

} // namespace

int setAccessCodeFromTerminal(std::FILE* in, std::FILE* out, std::FILE* err) {
    termios settings{};
    if (!isatty(fileno(in)) || tcgetattr(fileno(in), &settings) != 0) {
        std::fputs("calvora: --set-access-code precisa de um terminal: o novo código é digitado "
                   "duas vezes, sem eco, e nunca lido de um pipe ou de um arquivo. Nada foi "
                   "alterado.\n",
                   err);
        return 1;
    }
    return changeAccessCode(in, out);
}

int changeAccessCode(std::FILE* in, std::FILE* out) {
    const auto first = ask(in, out, "Novo código de acesso: ");
    const auto second = first ? ask(in, out, "Repita o novo código de acesso: ") : std::nullopt;
    if (!first || !second) {
        std::fputs("Nada foi alterado.\n", out);
        return 1;
    }
    if (*first != *second) {
        std::fputs("Os dois códigos não conferem; nada foi alterado.\n", out);
        return 1;
    }
    // Both answers are equal here, so checking the first is enough; two bare Enters match and are
    // stopped here.
    if (first->isEmpty() || first->size() > accesscode::MaxLength) {
        std::fprintf(out, "O código de acesso deve ter de 1 a %d caracteres; nada foi alterado.\n",
                     accesscode::MaxLength);
        return 1;
    }
    if (!accesscode::store(*first)) {
        std::fputs("Não foi possível gravar a configuração; nada foi alterado.\n", out);
        return 1;
    }
    std::fputs("Código de acesso alterado.\n", out);
    return 0;
}
