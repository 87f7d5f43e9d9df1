// Everything the virtual printer remembers between calls and between runs: its tables, the
// document in progress, the day's totalizers, the counters and the fiscal memory.
#ifndef TARVIK_STATE_H
#define TARVIK_STATE_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

constexpr int kTaxPositions = 16;
constexpr int kPayTypes = 20;
constexpr int kDocTypes = 20;
constexpr int kPendingLinks = 30;
constexpr int kMaxUsers = 10;
constexpr int kLinkToReceipt = 99;

struct TaxRate {
    bool programmed = false;
    char nature = 'T';  // 'T' ICMS, 'S' ISSQN
    int rate = 0;       // hundredths of a percent: 1700 = 17,00 %
    int64_t amount = 0; // the day's net sales under this rate, in cents
};

struct PayType {
    bool active = false;
    std::string name;
    int64_t amount = 0;      // the day's total, in cents
    int64_t shiftAmount = 0; // since the last management Z
};

struct DocType {
    bool active = false;
    std::string title;
    bool discount = false;
    bool surcharge = false;
    bool cancellation = false;
    bool paymentRequired = false;
    bool linked = false;
    int linkKind = 0; // payment position 0-19, or 99 for the whole fiscal receipt
    int count = 0;
    int cancelCount = 0;
    int64_t sales = 0;
    int64_t surcharges = 0;
    int64_t discounts = 0;
    int64_t cancellations = 0;
};

struct PendingLink {
    bool used = false;       // the entry holds a link at all
    bool pending = false;    // still to be issued
    int payment = 0;         // payment position, or 99
    int64_t amount = 0;      // value of the linked receipt still to issue
    int64_t transaction = 0; // value of the payment (or receipt) that created it
    int coo = 0;             // fiscal receipt it belongs to
    int issuedCoo = 0;       // linked receipt that cleared it
};

struct Item {
    std::string code;
    std::string description;
    std::string unit;
    int64_t quantityMilli = 0; // thousandths
    int64_t unitPrice = 0;     // in units of 10^-priceDecimals
    int priceDecimals = 2;
    int taxIndex = 0;     // 0-15 rate position, 16 F, 17 I, 18 N; -1 non-fiscal
    int docType = -1;     // non-fiscal receipt type of a non-fiscal sale
    int64_t total = 0;    // cents
    int64_t discount = 0; // cents
    bool cancelled = false;
};

struct Payment {
    int position = 0;
    int64_t amount = 0;  // tendered
    int64_t applied = 0; // part of it that went to the amount due
    int linkEntry = -1;  // pending link created by this payment
};

enum class DocKind { None = 0, Fiscal = 1, NonFiscal = 2, Linked = 3, Transfer = 4 };

struct Document {
    DocKind kind = DocKind::None;
    int coo = 0;
    int64_t openedAt = 0;
    int headerOptions = 0;
    bool titled = false;   // the document's title line is on the paper
    bool totalled = false; // payment has begun: no more items or subtotal changes
    std::vector<Item> items;
    int64_t subtotalDiscount = 0;
    int64_t subtotalSurcharge = 0;
    std::vector<Payment> payments;
    int announcedLines = 0; // payment description lines still expected
    int commercialLines = 0;
    int freeLines = 0;
    std::string clientCnpj;
    std::string clientCpf;
    int linkedType = -1;  // linked receipt: its non-fiscal type
    int linkedEntry = -1; // linked receipt: the pending entry it cleared
    int64_t linkedAmount = 0;
    int transferFrom = -1;
    int transferTo = -1;
    int64_t transferAmount = 0;
    std::string operatorName;

    int64_t itemsGross() const; // sold items not cancelled, before discounts
    int64_t itemDiscounts() const;
    int64_t total() const; // amount due
    int64_t paid() const;  // sum of tendered amounts
    int liveItems() const;
};

struct DayTotals {
    bool open = false;
    int64_t day = 0; // day number of the movement
    int64_t openedAt = 0;
    int64_t gtAtStart = 0;
    int firstFiscalCoo = 0;
    int lastFiscalCoo = 0;
    int firstNonFiscalCoo = 0;
    int lastNonFiscalCoo = 0;
    int cancelledFiscal = 0;
    int cancelledNonFiscal = 0;
    int64_t cancellations = 0; // items and receipts cancelled
    int64_t discounts = 0;
    int64_t surcharges = 0;
    int64_t net = 0;          // sum of the finished receipts' totals
    int64_t substitution = 0; // F
    int64_t exempt = 0;       // I
    int64_t notTaxed = 0;     // N
    int64_t change = 0;
    int64_t nonFiscalCancellations = 0;
    int64_t nonFiscalDiscounts = 0;
    int64_t nonFiscalSurcharges = 0;
    int64_t receiptSeconds = 0;
};

struct ReductionRecord {
    int number = 0;
    int64_t day = 0;     // day number of the movement closed
    int64_t takenAt = 0; // local seconds of the reduction
    int coo = 0;
    int restarts = 0;
    int64_t grandTotal = 0;
    int64_t gross = 0;
    int64_t net = 0;
    int64_t cancellations = 0;
    int64_t discounts = 0;
    int64_t surcharges = 0;
    int64_t substitution = 0;
    int64_t exempt = 0;
    int64_t notTaxed = 0;
    std::array<int, kTaxPositions> rates{}; // 0 when the position was free
    std::array<char, kTaxPositions> natures{};
    std::array<int64_t, kTaxPositions> amounts{};
    std::array<int64_t, kTaxPositions> taxes{};
};

struct User {
    std::array<std::string, 3> lines;
    int store = 1;
    int equipment = 1;
    std::string cnpj;
    std::string ie;
    std::string im;
    int64_t startedAt = 0;
    int64_t endedAt = -1;
    int restartsAtStart = 0;
    int64_t grandTotal = 0; // at the end of the registration, for former users
};

struct LastDocument {
    bool valid = false;
    bool cancelled = false;
    Document doc;
    int64_t change = 0;
    std::array<int64_t, kTaxPositions> rateNets{};
    int64_t substitution = 0;
    int64_t exempt = 0;
    int64_t notTaxed = 0;
};

struct State {
    // Identification, recorded by the service operation.
    std::string serial = "000012345";
    std::string brand = "VELTRONA";
    std::string model = "ECF IF KVMT 1E";
    std::string stations = "1";

    std::vector<User> users;
    std::array<TaxRate, kTaxPositions> rates{};
    std::array<PayType, kPayTypes> payTypes{};
    std::array<DocType, kDocTypes> docTypes{};
    std::array<PendingLink, kPendingLinks> links{};

    int codeSize = 13;
    std::string gtEncoding; // empty until programmed
    int coo = 0;
    int reductions = 0;
    int restarts = 0;
    int managementReductions = 0;
    int64_t grandTotal = 0;
    int64_t clockOffset = 0;
    int64_t dateAdjustedOn = -1; // day of the last date setting outside intervention
    int64_t zBlockedDay = -1;    // day closed by a reduction made on that same day

    Document current;
    LastDocument last;
    DayTotals day;
    int64_t shiftStartedAt = 0;
    int64_t shiftChange = 0;
    std::vector<ReductionRecord> fiscalMemory;
    // Bytes of the paper roll that belong to committed commands; -1 when not known (a state
    // from before this was kept). What the roll holds beyond it was never committed.
    int64_t rollLength = -1;

    // Devices and what the control tool has done to them.
    bool drawerOpen = false;
    bool inIntervention = false; // last seen, to count the restarts on leaving it
    int dayAdvancesApplied = 0;
    int drawerClosesApplied = 0;
    int chequeFilledInsertion = -1;
    int authDocumentCoo = -1;
    int authCount = 0;

    const User& user() const { return users.back(); }
    User& user() { return users.back(); }
};

// The printer as it leaves the factory: ready to sell, with a few rates, payment types,
// non-fiscal receipt types and a registered user.
State outOfBox(int64_t now);

} // namespace tarvik

#endif
