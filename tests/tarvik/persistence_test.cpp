// The printer's memory on disk: it survives a restart, a damaged file is never silently
// replaced, and a writer killed at any moment leaves a file that loads.
#include "tarvik/persistence.h"
#include "tests/tarvik/children.h"
#include "tests/tarvik/files.h"
#include "tests/tarvik/workdir.h"
#include <tarvik.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drives the printer through its library calls and then reads the state file directly, so a save
// that never reached the disk cannot hide behind what the process still holds in memory. One test
// works on tarvik::State alone, turning it into text and back. The last one lets forked children
// rewrite the file until they are ended. What ties the tests together is the file named by
// tarvik::kStateFileName, which the library calls and the direct reads share.
class TarvikPersistenceTest : public WorkDirTest {};

TEST_F(TarvikPersistenceTest, TheStateSurvivesAReload) {
    setClock();
    ASSERT_EQ(ecfImpCab(0), 0);
    // Quantity 2 at 750 cents gives 1500, the total expected from the file below and the amount
    // that later pays the receipt.
    ASSERT_EQ(ecfVendaItem3d("1", "CAFE", "2", "750", 2, "UN", "2"), 0);
    ASSERT_EQ(ecfPayPatterns("07", "VALE"), 65); // not while a receipt is open

    // What a new process would read: the file alone.
    tarvik::State loaded;
    std::string raw;
    ASSERT_EQ(tarvik::loadStateFile(tarvik::kStateFileName, loaded, raw),
              tarvik::LoadResult::Loaded);
    ASSERT_EQ(loaded.current.items.size(), 1u);
    EXPECT_EQ(loaded.current.items[0].description, "CAFE");
    EXPECT_EQ(loaded.current.items[0].total, 1500);
    // Serializing the loaded state must give back the exact bytes read, so loading dropped or
    // altered nothing that the text carries.
    EXPECT_EQ(tarvik::serialize(loaded), raw);

    ASSERT_EQ(ecfPagamento(0, "00", "1500", 0), 0);
    ASSERT_EQ(ecfFimTransVinc("OP", "00"), 0);
    EXPECT_EQ(std::string(ecfStatusAliquotas(2)).substr(7, 16), "           15,00");
}

TEST_F(TarvikPersistenceTest, EveryFieldRoundTrips) {
    tarvik::State state = tarvik::outOfBox(1000);
    state.payTypes[9].active = true;
    // A quote, a backslash, a control byte and a byte above 127 would each damage a text format
    // that did not escape them.
    state.payTypes[9].name = "Vale \"especial\"\\\x01\xE7";
    state.current.kind = tarvik::DocKind::NonFiscal;
    state.current.items.push_back({});
    state.current.payments.push_back({3, 700, 500, 4});
    state.fiscalMemory.push_back({});
    state.fiscalMemory.back().natures.fill('T');
    state.links[4] = {true, true, 3, 500, 700, 12, 0};
    const std::string text = tarvik::serialize(state);
    const auto back = tarvik::deserialize(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->payTypes[9].name, state.payTypes[9].name);
    EXPECT_EQ(tarvik::serialize(*back), text);
}

TEST_F(TarvikPersistenceTest, ADamagedMemoryAnswers85UntilAnInterventionResetsIt) {
    sellSimpleReceipt();
    std::string text = readFile(tarvik::kStateFileName);
    const auto where = text.find("rate 0 1");
    ASSERT_NE(where, std::string::npos);
    // Index 5 is the digit after "rate ", so "rate 0 1" becomes "rate 7 1": still a well-formed
    // entry, which leaves the checksum to notice the change.
    text[where + 5] = '7'; // one changed character breaks the checksum
    ASSERT_NO_FATAL_FAILURE(writeFile(tarvik::kStateFileName, text));
    EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 085");
    EXPECT_EQ(ecfImpCab(0), 85);
    EXPECT_EQ(ecfResetRAM(), 85);                      // not without an intervention
    EXPECT_EQ(readFile(tarvik::kStateFileName), text); // never replaced behind our back

    // The intervention alone repairs nothing: the status stays 085 until ecfResetRAM runs, and
    // that call keeps the damaged text under the ".danificado" name.
    control([](tarvik::Control& c) { c.intervention = true; });
    EXPECT_EQ(std::string(ecfStatusImp()), "Erro: 085");
    ASSERT_EQ(ecfResetRAM(), 0);
    EXPECT_EQ(readFile(std::string(tarvik::kStateFileName) + ".danificado"), text);
    EXPECT_EQ(state(), 99);
    control([](tarvik::Control& c) { c.intervention = false; });
    EXPECT_EQ(state(), 0);
}

TEST_F(TarvikPersistenceTest, AWriterKilledAtAnyMomentLeavesALoadableFile) {
    tarvik::State small = tarvik::outOfBox(0);
    tarvik::State large = tarvik::outOfBox(0);
    // The 400 extra records make the two texts very different in length, so a cut-off long text or
    // a short one written over a long one would not match either.
    for (int i = 0; i < 400; ++i) {
        large.fiscalMemory.push_back({});
        large.fiscalMemory.back().number = i + 1;
        large.fiscalMemory.back().natures.fill('S');
    }
    const std::string texts[] = {tarvik::serialize(small), tarvik::serialize(large)};
    ASSERT_TRUE(tarvik::writeFileAtomically(tarvik::kStateFileName, texts[0]));

    for (int round = 0; round < 20; ++round) {
        Child child;
        ASSERT_NO_FATAL_FAILURE(forkChild(child, [&texts](int ready) {
            for (int i = 0;; ++i) {
                tarvik::writeFileAtomically(tarvik::kStateFileName, texts[i % 2]);
                const char tick = 1;
                // The byte goes out only after a save has returned, so round 0 waits for one
                // finished save and round 19 for twenty.
                if (::write(ready, &tick, 1) != 1) {
                    ::_exit(1);
                }
            }
        }));
        // Let the child get going for a different number of saves each round, then kill it
        // wherever it happens to be.
        char tick;
        for (int i = 0; i <= round; ++i) {
            ASSERT_EQ(::read(child.reports, &tick, 1), 1);
        }
        endOf(child, true);
        tarvik::State loaded;
        std::string raw;
        ASSERT_EQ(tarvik::loadStateFile(tarvik::kStateFileName, loaded, raw),
                  tarvik::LoadResult::Loaded)
            << "round " << round;
        // The file must be wholly one text or the other, never a mixture; EXPECT_TRUE keeps both
        // long texts out of a failure message.
        EXPECT_TRUE(raw == texts[0] || raw == texts[1]);
    }
}

} // namespace
