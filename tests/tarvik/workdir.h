// Every test runs in a fresh temporary working directory, where the library keeps its state,
// paper roll, control file and protocol log.
#ifndef TARVIK_TESTS_WORKDIR_H
#define TARVIK_TESTS_WORKDIR_H

#include "tarvik/control.h"
#include "tarvik/persistence.h"

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

// The memory's journal, beside its state file.
inline const std::string kJournal = std::string(tarvik::kStateFileName) + tarvik::kJournalSuffix;

class WorkDirTest : public ::testing::Test {
public:
    static std::string readFile(const std::string& name);
    static bool exists(const std::string& name);

    // One call in a situation of its own, and the answer it must give.
    struct CallCase {
        const char* name;
        std::function<void()> setup;
        std::function<int()> call;
        int expected;
    };

protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& dir() const { return dir_; }
    // Edits the control panel the library reads at its next call.
    void control(const std::function<void(tarvik::Control&)>& change);

    // Printer status and its state number (positions 3-5).
    static std::string statusImp();
    static int state();
    static std::string statusCupom();
    // Sets the printer's clock to today at `hour`:00 through an intervention, so tests never
    // meet midnight.
    void setClock(int hour = 12);
    void nextDay();
    // Runs each case in a fresh working directory with the clock set: its setup, then its call,
    // whose answer must be the expected one.
    void expectAnswers(std::span<const CallCase> cases);

private:
    std::string dir_;
    std::string previous_;
};

// Each COO on the paper roll once in a header and once in a footer, and as many COOs as the
// printer counted.
void expectEachCooOnceOnTheRoll(int count);

// A receipt of one item of 10,00 at the rate of position 0, paid in cash and finished.
void sellSimpleReceipt(const char* amountPaid = "1000");

// Links non-fiscal type 03 to the credit card, payment type 02 (out of the box it is linked to the
// receipt as a whole), so that a payment on the card owes a linked receipt. Before the day's
// first document.
void linkCreditReceiptToTheCard();

#endif
