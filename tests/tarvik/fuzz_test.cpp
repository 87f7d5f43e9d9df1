// Random sequences of calls with random (often hostile) arguments. After every call the state
// file must load, hold numbers in range, agree with the paper roll, and the counters may only
// grow (the memory reset excepted). Runs briefly in the test suite; scripts/fuzz-tarvik.sh runs
// it for long with many seeds (TARVIK_FUZZ_SEED, TARVIK_FUZZ_CALLS).
#include "tarvik/control.h"
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"
#include "tests/tarvik/seededrandom.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

class TarvikFuzzTest : public WorkDirTest {};

class Arguments : public SeededRandom {
public:
    using SeededRandom::SeededRandom;

    // below(100) gives 0 to 99, so chance(70) is true for the 70 values from 0 to 69.
    bool chance(int percent) { return below(100) < percent; }

    // About 70 draws in 100 come from the table of edge values, INT_MAX and INT_MIN among them;
    // the rest lie between -50 and 149.
    int32_t integer() {
        static const int32_t edges[] = {0,   1,   2,   3,    4,    9,  15,      16,
                                        17,  18,  19,  20,   29,   30, 99,      100,
                                        255, 256, 999, 1000, 9999, -1, INT_MAX, INT_MIN};
        return chance(70) ? edges[below(std::size(edges))] : below(200) - 50;
    }

    // The length is drawn too, from 0 to `most`, so the result may be empty or start with zeros.
    std::string digits(int most) {
        std::string out;
        const int count = below(most + 1);
        for (int i = 0; i < count; ++i) {
            out += static_cast<char>('0' + below(10));
        }
        return out;
    }

    // Each of the twelve cases is equally likely; 11 is the only number that reaches the default.
    // Cases 4 and 5 give small numbers without and with a leading zero, so "5" and "05" both turn
    // up.
    std::string text() {
        switch (below(12)) {
        case 0:
            return "";
        case 1:
            return digits(3);
        case 2:
            return digits(8);
        case 3:
            return digits(20);
        case 4:
            return std::to_string(below(20));
        case 5:
            return "0" + std::to_string(below(10));
        case 6:
            return std::string(static_cast<std::size_t>(below(70)), 'A' + below(26));
        case 7:
            return "TOTAL";
        case 8: {
            std::string out;
            for (int i = below(20); i > 0; --i) {
                // The byte may be zero. The driver gets the text through c_str(), so for a callee
                // reading a C string it ends at the first such byte.
                out += static_cast<char>(below(256));
            }
            return out;
        }
        case 9:
            return "11.222.333/0001-81";
        case 10:
            // Up to 2999 copies of a single punctuation character: a long text with no digit or
            // letter in it.
            return std::string(static_cast<std::size_t>(below(3000)), ".-/"[below(3)]);
        default:
            return chance(50) ? "S" : "N";
        }
    }
};

struct Call {
    // Shown in the failure trace, and compared with "ecfResetRAM" in the test to recognise the
    // memory reset, so that entry must keep its spelling.
    const char* name;
    std::function<int(Arguments&)> run; // the answer, or -1 for status texts
};

// A status text is its fixed layout or the error form.
int status(const char* text) {
    const std::string s = text == nullptr ? std::string("(null)") : std::string(text);
    if (s.compare(0, 6, "Erro: ") == 0) {
        // The error form is "Erro: " and three more characters, nine in all. Any other length
        // gives -2, which the test rejects; -1 means a text was returned and there is no answer
        // code to check.
        return s.size() == 9 ? -1 : -2;
    }
    return -1;
}

// The lambdas pass c_str() of temporary strings. These live until the whole call expression ends,
// so the pointers hold for the length of the driver call and no longer.
std::vector<Call> calls() {
    using A = Arguments;
    return {
        {"ecfImpCab", [](A& a) { return ecfImpCab(a.chance(70) ? 0 : a.integer()); }},
        {"ecfVendaItem3d",
         [](A& a) {
             // In 60 draws of 100 all but the item code is well formed: one ITEM at 0,01 to 50,00,
             // with a rate position from 0 to 5. Purely random arguments would seldom sell
             // anything, and the commands that need an open receipt with items would mostly be
             // refused.
             const bool plain = a.chance(60);
             return ecfVendaItem3d(
                 a.text().c_str(), plain ? "ITEM" : a.text().c_str(),
                 plain ? "1" : a.text().c_str(),
                 plain ? std::to_string(1 + a.below(5000)).c_str() : a.text().c_str(),
                 plain ? a.below(6) : a.integer(), "UN", plain ? "2" : a.text().c_str());
         }},
        {"ecfVenda_Item",
         [](A& a) {
             return ecfVenda_Item(a.text().c_str(), "ITEM", a.text().c_str(), a.text().c_str(),
                                  a.text().c_str(), a.integer());
         }},
        {"ecfCancItem", [](A& a) { return ecfCancItem(a.text().c_str()); }},
        {"ecfCancItemDef",
         [](A& a) { return ecfCancItemDef(a.digits(4).c_str(), a.text().c_str()); }},
        {"ecfDescItem",
         [](A& a) { return ecfDescItem(a.integer(), a.text().c_str(), a.digits(4).c_str()); }},
        {"ecfCancAcresDescSubTotal",
         [](A& a) {
             return ecfCancAcresDescSubTotal(a.below(3), a.below(3), a.text().c_str(),
                                             a.digits(4).c_str());
         }},
        {"ecfPagamento",
         [](A& a) {
             // One draw in ten takes back the previous payment. The others lean towards type "00"
             // and 999,99, enough to cover many receipts at once, so that sequences also get as
             // far as closing them.
             return ecfPagamento(a.chance(10) ? 1 : 0, a.chance(70) ? "00" : a.text().c_str(),
                                 a.chance(50) ? "99999" : a.text().c_str(), a.below(12) - 1);
         }},
        {"ecfPagTransfer",
         [](A& a) {
             return ecfPagTransfer(a.text().c_str(), a.text().c_str(), a.digits(5).c_str());
         }},
        {"ecfFimTransVinc",
         [](A& a) {
             return ecfFimTransVinc(a.text().c_str(), a.chance(70) ? "00" : a.text().c_str());
         }},
        {"ecfCancVenda", [](A& a) { return ecfCancVenda(a.text().c_str()); }},
        {"ecfCancDoc", [](A& a) { return ecfCancDoc(a.text().c_str()); }},
        {"ecfLeituraX", [](A& a) { return ecfLeituraX(a.text().c_str()); }},
        {"ecfReducaoZ", [](A& a) { return ecfReducaoZ(a.text().c_str()); }},
        {"ecfLXGerencial", [](A& a) { return ecfLXGerencial(a.text().c_str()); }},
        {"ecfRZGerencial", [](A& a) { return ecfRZGerencial(a.text().c_str()); }},
        {"ecfLeituraXSerial", [](A&) { return status(ecfLeituraXSerial()); }},
        {"ecfLeitMemFisc",
         [](A& a) {
             // The state file and the paper roll are among the names on purpose: if a reading were
             // written over either, the load or the roll length check after the call would fail.
             // below(5) must match the number of names.
             static const char* const names[] = {"mf.txt", "tarvik_estado.txt", "tarvik_bobina.txt",
                                                 "", "./mf2.txt"};
             // Kinds 0 to 5 are drawn, so kinds that are refused, such as 5, come up as well.
             return ecfLeitMemFisc(a.below(6), a.digits(6).c_str(), a.digits(6).c_str(),
                                   a.integer(), a.integer(), names[a.below(5)]);
         }},
        {"ecfInicCupomNFiscal", [](A& a) { return ecfInicCupomNFiscal(a.integer()); }},
        {"ecfVendaItem78",
         [](A& a) { return ecfVendaItem78(a.text().c_str(), a.digits(5).c_str(), a.integer()); }},
        {"ecfInicCNFVinculado",
         [](A& a) {
             return ecfInicCNFVinculado(a.digits(6).c_str(), a.text().c_str(), a.digits(5).c_str());
         }},
        {"ecfImpLinha", [](A& a) { return ecfImpLinha(a.text().c_str()); }},
        {"ecfLineFeed", [](A& a) { return ecfLineFeed(a.integer(), a.integer()); }},
        {"ecfAbreGaveta", [](A&) { return ecfAbreGaveta(); }},
        {"ecfAutentica", [](A& a) { return ecfAutentica(a.text().c_str()); }},
        {"ecfInfoCliente", [](A& a) { return ecfInfoCliente(a.text().c_str(), a.text().c_str()); }},
        {"ecfImpCheque",
         [](A& a) {
             return ecfImpCheque(a.integer(), a.digits(6).c_str(), a.text().c_str(),
                                 a.text().c_str(), a.digits(6).c_str(), a.text().c_str());
         }},
        {"ecfChequeBelmar300",
         [](A& a) {
             return ecfChequeBelmar300(a.integer(), a.digits(6).c_str(), a.text().c_str(),
                                       a.text().c_str(), a.digits(8).c_str(), a.text().c_str(),
                                       a.text().c_str(), a.text().c_str());
         }},
        {"ecfStatusImp", [](A&) { return status(ecfStatusImp()); }},
        {"ecfStatusCupom",
         [](A& a) {
             // The function takes the option by address, so it needs a variable that lives through
             // the call.
             int32_t option = a.integer();
             return status(ecfStatusCupom(&option));
         }},
        {"ecfInfosCupom", [](A&) { return status(ecfInfosCupom(nullptr)); }},
        {"ecfStatusAliquotas", [](A& a) { return status(ecfStatusAliquotas(a.integer())); }},
        {"ecfStatusPayTypes", [](A& a) { return status(ecfStatusPayTypes(a.integer())); }},
        {"ecfStatusDocsNFs", [](A& a) { return status(ecfStatusDocsNFs(a.integer())); }},
        {"ecfStatusVincs", [](A& a) { return status(ecfStatusVincs(a.integer())); }},
        {"ecfStatusUser", [](A& a) { return status(ecfStatusUser(a.integer())); }},
        {"ecfStatusNumItens", [](A&) { return status(ecfStatusNumItens()); }},
        {"ecfCargaAliqSelect",
         [](A& a) {
             return ecfCargaAliqSelect(a.text().c_str(), a.chance(50) ? "T" : a.text().c_str(),
                                       a.digits(4).c_str());
         }},
        {"ecfPayPatterns", [](A& a) { return ecfPayPatterns(a.text().c_str(), a.text().c_str()); }},
        {"ecfProgNFComprov",
         [](A& a) {
             return ecfProgNFComprov(a.text().c_str(), a.text().c_str(), a.text().c_str(),
                                     a.text().c_str(), a.text().c_str(), a.text().c_str(),
                                     a.text().c_str(), a.text().c_str());
         }},
        {"ecfProgHeader30",
         [](A& a) {
             return ecfProgHeader30(a.text().c_str(), a.text().c_str(), a.text().c_str(),
                                    a.integer(), a.integer(), a.text().c_str(), a.text().c_str(),
                                    a.text().c_str());
         }},
        {"ecfAcertaData",
         [](A& a) {
             return ecfAcertaData(a.integer(), a.integer(), a.integer(), a.integer(), a.integer(),
                                  a.integer());
         }},
        {"ecfPrgCod", [](A& a) { return ecfPrgCod(a.integer()); }},
        {"ecfCargaCodCripto", [](A& a) { return ecfCargaCodCripto(a.text().c_str()); }},
        {"ecfGrava",
         [](A& a) {
             return ecfGrava(a.digits(4).c_str(), a.text().c_str(), a.text().c_str(),
                             a.text().c_str(), a.text().c_str());
         }},
        {"ecfResetRAM", [](A&) { return ecfResetRAM(); }},
    };
}

// A missing roll counts as 0 bytes, where sizeOf() answers -1, so it agrees with a rollLength of 0
// before anything is printed.
off_t rollSize() {
    struct stat info {};
    return ::stat(tarvik::kPaperRollName, &info) == 0 ? info.st_size : 0;
}

TEST_F(TarvikFuzzTest, RandomCallSequencesKeepTheMemoryLoadableAndTheCountersTrue) {
    // The seed fixes the sequence of draws, so a failing run can be repeated by setting the seed
    // shown in its trace. With neither variable set the test makes 300 calls.
    const unsigned long seed = fromEnvironment("TARVIK_FUZZ_SEED", 20261215);
    const unsigned long total = fromEnvironment("TARVIK_FUZZ_CALLS", 300);
    Arguments args(seed);
    const std::vector<Call> table = calls();
    setClock();
    tarvik::State previous;
    std::string raw;
    // The first step needs something to compare its counters with, so the state file must already
    // load before any call is made.
    ASSERT_EQ(tarvik::loadStateFile(tarvik::kStateFileName, previous, raw),
              tarvik::LoadResult::Loaded);
    for (unsigned long step = 0; step < total; ++step) {
        // Now and then the panel changes: an intervention, a day gone by, the drawer closed.
        if (args.chance(3)) {
            // About 3 steps in 100 come here, some 9 in a run of 300, shared evenly among the
            // three changes. The intervention is toggled, so it stays on until a later draw
            // switches it off; the two counters only go up.
            const int what = args.below(3);
            control([what](tarvik::Control& c) {
                if (what == 0) {
                    c.intervention = !c.intervention;
                } else if (what == 1) {
                    ++c.dayAdvances;
                } else {
                    ++c.drawerCloses;
                }
            });
        }
        const Call& call = table[static_cast<std::size_t>(args.below(int(table.size())))];
        // `step` counts from 0, so repeating call 41 takes the same seed and at least 42 calls.
        SCOPED_TRACE("seed " + std::to_string(seed) + ", call " + std::to_string(step) + ": " +
                     call.name);
        const int answer = call.run(args);
        // Only status() gives -2. The driver's own answers are 0 or a positive code, which the
        // next check holds them to.
        ASSERT_NE(answer, -2) << "a status text in no known form";
        ASSERT_GE(answer, -1);
        ASSERT_NE(answer, 85) << "the memory was lost";
        ASSERT_NE(answer, 121);

        tarvik::State now;
        // Read back from the disk after each call, so the checks below judge what was really saved
        // and not what the library holds in memory.
        ASSERT_EQ(tarvik::loadStateFile(tarvik::kStateFileName, now, raw),
                  tarvik::LoadResult::Loaded);
        // Every printout of a committed call is on the roll, and nothing else.
        EXPECT_EQ(now.rollLength, rollSize());
        // Only a reset that succeeded may lower the counters; a refused one is held to the same
        // rules as any other call.
        const bool reset = std::string(call.name) == "ecfResetRAM" && answer == 0;
        // A new company registration starts its own COO sequence.
        const bool newUser = now.users.size() > previous.users.size();
        if (!reset) {
            // With a new registration the lower bound drops to 0 for this counter alone. The grand
            // total, the fiscal memory and the restarts must still not shrink.
            EXPECT_GE(now.coo, newUser ? 0 : previous.coo);
            EXPECT_GE(now.grandTotal, previous.grandTotal);
            EXPECT_GE(now.fiscalMemory.size(), previous.fiscalMemory.size());
            EXPECT_GE(now.restarts, previous.restarts);
        }
        // Positive answers are refusals. Successful commands (0) and status texts (-1) skip this
        // stricter check and have only the lower bounds above.
        if (answer > 0) {
            // A refused command prints nothing and leaves the counters as they were.
            EXPECT_EQ(now.coo, previous.coo);
            EXPECT_EQ(now.grandTotal, previous.grandTotal);
        }
        // EXPECT failures do not end the test by themselves. Stopping here keeps the report to the
        // first call that broke a rule, before later steps build on the bad state.
        if (HasFailure()) {
            break;
        }
        // `now` is not used again in this pass, so it can be moved from. After a reset this also
        // makes the lowered counters the new floor for the next step.
        previous = std::move(now);
    }
}

} // namespace
