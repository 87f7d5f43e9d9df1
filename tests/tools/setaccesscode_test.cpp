/*
 * Runs changeAccessCode on in-memory streams in place of a terminal and checks its status, its
 * printed text and the stored record. Each case makes its own SettingsFolder before the command
 * runs, so that it starts from the default record.
 */
#include "app/setaccesscode.h"
#include "tests/tools/settingsdir.h"
#include "tools/accesscode.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

struct CommandRun {
    int status;
    std::string output;
};

// The command with what the technician types on its input.
CommandRun setAccessCode(const std::string& typed) {
    std::string input = typed;
    // Reads straight from the copy in input, which must therefore live until the stream is closed.
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    const int status = changeAccessCode(in, out);
    std::fclose(in);
    std::fclose(out);
    // The buffer and size that open_memstream reports hold good only after a flush or close, so
    // the output is copied after fclose; freeing the buffer is left to the caller.
    CommandRun run{status, std::string(buffer, size)};
    std::free(buffer);
    return run;
}

} // namespace

TEST(SetAccessCode, TheSameCodeTwiceReplacesTheDigest) {
    SettingsFolder folder;
    const CommandRun run = setAccessCode("oficina7\noficina7\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "Novo código de acesso: Repita o novo código de acesso: "
                          "Código de acesso alterado.\n");
    EXPECT_TRUE(accesscode::matches(accesscode::storedRecord(), "oficina7"));
}

TEST(SetAccessCode, NothingChangesOnAMismatchOrACodeThatCannotBeTyped) {
    // Eleven characters are one over the limit. The last two cases run out of input, at the repeat
    // and at the first prompt.
    struct {
        const char* typed;
        const char* last;
    } const cases[] = {
        {"oficina7\noficina8\n", "Os dois códigos não conferem; nada foi alterado.\n"},
        {"\n\n", "O código de acesso deve ter de 1 a 10 caracteres; nada foi alterado.\n"},
        {"12345678901\n12345678901\n",
         "O código de acesso deve ter de 1 a 10 caracteres; nada foi alterado.\n"},
        {"oficina7\n", "Nada foi alterado.\n"},
        {"", "Nada foi alterado.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SettingsFolder folder;
        const CommandRun run = setAccessCode(c.typed);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.output.ends_with(c.last)) << run.output;
        EXPECT_EQ(accesscode::storedRecord(), accesscode::defaultRecord());
    }
}
