/*
 * Turns the state into text lines and back, and compares two states by the same route. Templates
 * near the top visit the fields of a record in a fixed order, handing them to a Writer, a Reader
 * or a Comparer, so writing, reading and comparing follow one layout. Section numbers map onto
 * table rows, single lines or whole documents for writeSection, sameSection and
 * writeSectionChange. On the way back, StateReader::apply splits a line with tokenize, picks the
 * target by its first token and lets a Reader fill that target. Item, payment and `z` lines
 * append, so the order in which lines are applied matters.
 */
#include "tarvik/stateformat.h"

#include "tarvik/text.h"

#include <charconv>
#include <climits>

namespace tarvik {

namespace {

// ---- The field lists: one per kind of line, in the order the line holds them. `V` is the
// Writer or the Reader below, given one record (const when writing), or the Comparer, given two.

template <class V, class... T> void identFields(V& v, T&... s) {
    // The pack decides how many arguments the visitor gets: with one state this is v(s.serial),
    // with two it is v(a.serial, b.serial). The visitor's overload for the field's type then picks
    // the text form.
    v(s.serial...);
    v(s.brand...);
    v(s.model...);
    v(s.stations...);
}

template <class V, class... T> void userFields(V& v, T&... u) {
    for (std::size_t i = 0; i < 3; ++i) {
        v(u.lines[i]...);
    }
    v(u.store...);
    v(u.equipment...);
    v(u.cnpj...);
    v(u.ie...);
    v(u.im...);
    v(u.startedAt...);
    v(u.endedAt...);
    v(u.restartsAtStart...);
    v(u.grandTotal...);
}

template <class V, class... T> void rateFields(V& v, T&... r) {
    v(r.programmed...);
    v(r.nature...);
    v(r.rate...);
    v(r.amount...);
}

template <class V, class... T> void payFields(V& v, T&... p) {
    v(p.active...);
    v(p.name...);
    v(p.amount...);
    v(p.shiftAmount...);
}

template <class V, class... T> void docTypeFields(V& v, T&... d) {
    v(d.active...);
    v(d.title...);
    v(d.discount...);
    v(d.surcharge...);
    v(d.cancellation...);
    v(d.paymentRequired...);
    v(d.linked...);
    v(d.linkKind...);
    v(d.count...);
    v(d.cancelCount...);
    v(d.sales...);
    v(d.surcharges...);
    v(d.discounts...);
    v(d.cancellations...);
}

template <class V, class... T> void linkFields(V& v, T&... l) {
    v(l.used...);
    v(l.pending...);
    v(l.payment...);
    v(l.amount...);
    v(l.transaction...);
    v(l.coo...);
    v(l.issuedCoo...);
}

template <class V, class... T> void counterFields(V& v, T&... s) {
    v(s.codeSize...);
    v(s.gtEncoding...);
    v(s.coo...);
    v(s.reductions...);
    v(s.restarts...);
    v(s.managementReductions...);
    v(s.grandTotal...);
    v(s.clockOffset...);
    v(s.dateAdjustedOn...);
    v(s.zBlockedDay...);
}

template <class V, class... T> void deviceFields(V& v, T&... s) {
    v(s.drawerOpen...);
    v(s.inIntervention...);
    v(s.dayAdvancesApplied...);
    v(s.drawerClosesApplied...);
    v(s.chequeFilledInsertion...);
    v(s.authDocumentCoo...);
    v(s.authCount...);
}

template <class V, class... T> void shiftFields(V& v, T&... s) {
    v(s.shiftStartedAt...);
    v(s.shiftChange...);
}

template <class V, class... T> void rollFields(V& v, T&... s) {
    v(s.rollLength...);
}

template <class V, class... T> void dayFields(V& v, T&... d) {
    v(d.open...);
    v(d.day...);
    v(d.openedAt...);
    v(d.gtAtStart...);
    v(d.firstFiscalCoo...);
    v(d.lastFiscalCoo...);
    v(d.firstNonFiscalCoo...);
    v(d.lastNonFiscalCoo...);
    v(d.cancelledFiscal...);
    v(d.cancelledNonFiscal...);
    v(d.cancellations...);
    v(d.discounts...);
    v(d.surcharges...);
    v(d.net...);
    v(d.substitution...);
    v(d.exempt...);
    v(d.notTaxed...);
    v(d.change...);
    v(d.nonFiscalCancellations...);
    v(d.nonFiscalDiscounts...);
    v(d.nonFiscalSurcharges...);
    v(d.receiptSeconds...);
}

// The items and payments of a document have lines of their own, after the document's.
template <class V, class... T> void documentFields(V& v, T&... d) {
    // Comparing through this list says nothing about items and payments, so callers that need the
    // whole document compare those lists as well.
    v(d.kind...);
    v(d.coo...);
    v(d.openedAt...);
    v(d.headerOptions...);
    v(d.titled...);
    v(d.totalled...);
    v(d.subtotalDiscount...);
    v(d.subtotalSurcharge...);
    v(d.announcedLines...);
    v(d.commercialLines...);
    v(d.freeLines...);
    v(d.clientCnpj...);
    v(d.clientCpf...);
    v(d.linkedType...);
    v(d.linkedEntry...);
    v(d.linkedAmount...);
    v(d.transferFrom...);
    v(d.transferTo...);
    v(d.transferAmount...);
    v(d.operatorName...);
}

template <class V, class... T> void itemFields(V& v, T&... i) {
    v(i.code...);
    v(i.description...);
    v(i.unit...);
    v(i.quantityMilli...);
    v(i.unitPrice...);
    v(i.priceDecimals...);
    v(i.taxIndex...);
    v(i.docType...);
    v(i.total...);
    v(i.discount...);
    v(i.cancelled...);
}

template <class V, class... T> void paymentFields(V& v, T&... p) {
    v(p.position...);
    v(p.amount...);
    v(p.applied...);
    v(p.linkEntry...);
}

// The last document's own line; its document follows as a `doc "last"` line.
template <class V, class... T> void lastFields(V& v, T&... l) {
    v(l.valid...);
    v(l.cancelled...);
    v(l.change...);
    v(l.substitution...);
    v(l.exempt...);
    v(l.notTaxed...);
    // The line's length depends on kTaxPositions: changing that constant changes how many fields
    // the reader expects here and in the `z` line.
    for (std::size_t i = 0; i < kTaxPositions; ++i) {
        v(l.rateNets[i]...);
    }
}

template <class V, class... T> void reductionFields(V& v, T&... z) {
    v(z.number...);
    v(z.day...);
    v(z.takenAt...);
    v(z.coo...);
    v(z.restarts...);
    v(z.grandTotal...);
    v(z.gross...);
    v(z.net...);
    v(z.cancellations...);
    v(z.discounts...);
    v(z.surcharges...);
    v(z.substitution...);
    v(z.exempt...);
    v(z.notTaxed...);
    // The four values of one tax position stand together, so the line runs rate, nature, amount,
    // tax for position 0, then the same for position 1, and not one whole array after another.
    for (std::size_t i = 0; i < kTaxPositions; ++i) {
        v(z.rates[i]...);
        v(z.natures[i]...);
        v(z.amounts[i]...);
        v(z.taxes[i]...);
    }
}

// ---- Writing: space-separated fields after the line's key.

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}
    Writer& key(std::string_view key) {
        out_ += key;
        return *this;
    }
    void end() { out_ += '\n'; }

    void operator()(int64_t value) {
        // Room for the leading space and the longest 64-bit value, 20 characters with its minus
        // sign, so the conversion cannot run out of buffer and its error code needs no check.
        char buffer[24];
        buffer[0] = ' ';
        const auto result = std::to_chars(buffer + 1, buffer + sizeof buffer, value);
        out_.append(buffer, result.ptr);
    }
    // An exact overload for int is needed: int converts equally well to int64_t, bool and char,
    // and the call would be ambiguous without it.
    void operator()(int value) { (*this)(static_cast<int64_t>(value)); }
    void operator()(bool value) { out_ += value ? " 1" : " 0"; }
    // Written as a quoted text, so that a space or a quote held in the field does not break the
    // splitting of the line.
    void operator()(char value) {
        out_ += ' ';
        appendQuoted(out_, std::string_view(&value, 1));
    }
    void operator()(const std::string& value) {
        out_ += ' ';
        appendQuoted(out_, value);
    }
    void operator()(DocKind kind) { (*this)(static_cast<int>(kind)); }

private:
    std::string& out_;
};

void writeDocument(std::string& out, const std::string& tag, const Document& d) {
    Writer w(out);
    w.key("doc");
    // The tag goes before the fields on the document's line and on those of its items and
    // payments, because the reader needs it to choose the document before it can read the rest.
    w(tag);
    documentFields(w, d);
    w.end();
    for (const Item& i : d.items) {
        w.key("item");
        w(tag);
        itemFields(w, i);
        w.end();
    }
    for (const Payment& p : d.payments) {
        w.key("payment");
        w(tag);
        paymentFields(w, p);
        w.end();
    }
}

// ---- Reading: the fields of one line in order; any mismatch marks the line unreadable.

class Reader {
public:
    explicit Reader(const std::vector<std::string>& tokens) : tokens_(tokens) {}
    // A line is good when no field failed and no token is left over. A line with one field too few
    // or too many is therefore refused, which also means that adding a field to a list makes lines
    // written before it unreadable.
    bool ok() const { return ok_ && next_ == tokens_.size(); }
    void fail() { ok_ = false; }

    void operator()(int64_t& value) { value = number(); }
    void operator()(int& value) {
        const int64_t wide = number();
        // Checked before the cast, which would otherwise turn a number too wide for int into a
        // different one without notice.
        if (wide < INT32_MIN || wide > INT32_MAX) {
            ok_ = false;
        }
        value = static_cast<int>(wide);
    }
    void operator()(bool& value) {
        const int64_t wide = number();
        if (wide != 0 && wide != 1) {
            ok_ = false;
        }
        value = wide == 1;
    }
    void operator()(char& value) {
        const std::string one = text();
        // Exactly one byte is accepted; an empty text or a longer one fails the line and leaves a
        // space in the field.
        if (one.size() != 1) {
            ok_ = false;
            value = ' ';
            return;
        }
        value = one[0];
    }
    void operator()(std::string& value) { value = text(); }
    void operator()(DocKind& kind) {
        int value = 0;
        (*this)(value);
        // Keeps the cast below within the known kinds. Transfer is the upper bound, so a kind
        // numbered above it would be refused here until this check is moved.
        if (value < 0 || value > static_cast<int>(DocKind::Transfer)) {
            ok_ = false;
            value = 0;
        }
        kind = static_cast<DocKind>(value);
    }

    // A table position below `limit`.
    int index(int limit) {
        // Reads a row number and hands back 0 when it is out of range, so that the caller can
        // still subscript its table. The failure stays in ok_, and apply returns false for the
        // line.
        int value = 0;
        (*this)(value);
        if (value < 0 || value >= limit) {
            ok_ = false;
            return 0;
        }
        return value;
    }
    std::string text() {
        // A text must carry the '\x01' mark that tokenize puts on quoted fields. A bare number
        // standing where a text belongs fails, and number() refuses the reverse, so fields that
        // slipped by one place are noticed when their types differ.
        if (next_ >= tokens_.size() || tokens_[next_].empty() || tokens_[next_][0] != '\x01') {
            ok_ = false;
            return {};
        }
        // Drops the mark; an empty quoted text is the mark alone and comes back as an empty
        // string.
        return tokens_[next_++].substr(1);
    }

private:
    int64_t number() {
        if (next_ >= tokens_.size() || tokens_[next_].empty() || tokens_[next_][0] == '\x01') {
            ok_ = false;
            return 0;
        }
        const auto value = parseInteger(tokens_[next_++], 18);
        if (!value) {
            ok_ = false;
        }
        // A failed parse stores 0 in the field, but ok_ is already false by then.
        return value.value_or(0);
    }

    // Held by reference: the token list has to outlive the reader and stay unchanged while it is
    // in use.
    const std::vector<std::string>& tokens_;
    // Token 0 is the line's key, which apply has already looked at, so the fields start at 1.
    std::size_t next_ = 1;
    // Goes from true to false and never back, which lets the field lists run to their end without
    // checking after every field.
    bool ok_ = true;
};

Document* documentFor(State& s, const std::string& tag) {
    if (tag == "cur") {
        return &s.current;
    }
    if (tag == "last") {
        return &s.last.doc;
    }
    // An unknown tag gives null, which apply answers by refusing the line.
    return nullptr;
}

// Two records field by field, through the same lists.
struct Comparer {
    // Once false it stays false, so one Comparer can be passed through several lists and asked at
    // the end. A new comparison needs a new Comparer.
    bool same = true;
    template <class T> void operator()(const T& a, const T& b) { same = same && a == b; }
};

bool sameDocument(const Document& a, const Document& b) {
    Comparer c;
    documentFields(c, a, b);
    // The sizes must match before the loops below, which use indexes of `a` on the lists of `b`.
    if (!c.same || a.items.size() != b.items.size() || a.payments.size() != b.payments.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size() && c.same; ++i) {
        itemFields(c, a.items[i], b.items[i]);
    }
    for (std::size_t i = 0; i < a.payments.size() && c.same; ++i) {
        paymentFields(c, a.payments[i], b.payments[i]);
    }
    return c.same;
}

// Sections in file order: the identification, the users, one per row of the four tables, the
// counters, devices, shift, roll length and day lines, the open document, the last document.
constexpr int kRates = 2;
// Each start is the previous one plus the rows of the table before it. Nine sections are not table
// rows (two before the tables, seven after), so with 95 in all the tables take 86, sections 2 to
// 87; the counters are 88, the open document 93 and the last document 94.
constexpr int kPays = kRates + kTaxPositions;
constexpr int kDocTypeRows = kPays + kPayTypes;
constexpr int kLinks = kDocTypeRows + kDocTypes;
constexpr int kCounters = kLinks + kPendingLinks;
constexpr int kDevices = kCounters + 1;
constexpr int kShift = kDevices + 1;
constexpr int kRoll = kShift + 1;
constexpr int kDay = kRoll + 1;
constexpr int kCurrent = kDay + 1;
constexpr int kLast = kCurrent + 1;
// Stops the build when a table size changes and the header's kSectionCount does not follow; loops
// over the sections run to that constant and would miss the last ones or go past them.
static_assert(kLast + 1 == kSectionCount);

template <class Row, class Fields>
void writeRow(std::string& out, const char* key, int index, const Row& row, Fields fields) {
    Writer w(out);
    w.key(key);
    // The row number is written with the row, because a journal record may hold a single row of a
    // table and the reader has to know where it goes.
    w(index);
    fields(w, row);
    w.end();
}

} // namespace

void writeSection(const State& s, int section, std::string& out) {
    // A Writer keeps nothing but the reference to the string, so this one and those made in
    // writeRow and writeDocument can append to the same text in turn.
    Writer w(out);
    const auto line = [&](const char* key, auto fields) {
        w.key(key);
        fields(w);
        w.end();
    };
    if (section == 0) {
        line("ident", [&](Writer& v) { identFields(v, s); });
    } else if (section == 1) {
        for (const User& u : s.users) {
            line("user", [&](Writer& v) { userFields(v, u); });
        }
    } else if (section < kPays) {
        // The tests run in ascending order, so each `<` also implies that the section is past the
        // tables before it. Section 2 is `rate 0`, section 3 is `rate 1`, and so on up to kPays.
        const int i = section - kRates;
        writeRow(out, "rate", i, s.rates[i], [](Writer& v, const TaxRate& r) { rateFields(v, r); });
    } else if (section < kDocTypeRows) {
        const int i = section - kPays;
        writeRow(out, "pay", i, s.payTypes[i],
                 [](Writer& v, const PayType& p) { payFields(v, p); });
    } else if (section < kLinks) {
        const int i = section - kDocTypeRows;
        writeRow(out, "doctype", i, s.docTypes[i],
                 [](Writer& v, const DocType& d) { docTypeFields(v, d); });
    } else if (section < kCounters) {
        const int i = section - kLinks;
        writeRow(out, "link", i, s.links[i],
                 [](Writer& v, const PendingLink& l) { linkFields(v, l); });
    } else if (section == kCounters) {
        line("counters", [&](Writer& v) { counterFields(v, s); });
    } else if (section == kDevices) {
        line("devices", [&](Writer& v) { deviceFields(v, s); });
    } else if (section == kShift) {
        line("shift", [&](Writer& v) { shiftFields(v, s); });
    } else if (section == kRoll) {
        line("bobina", [&](Writer& v) { rollFields(v, s); });
    } else if (section == kDay) {
        line("day", [&](Writer& v) { dayFields(v, s.day); });
    } else if (section == kCurrent) {
        writeDocument(out, "cur", s.current);
    } else if (section == kLast) {
        line("last", [&](Writer& v) { lastFields(v, s.last); });
        writeDocument(out, "last", s.last.doc);
    }
}

bool sameSection(const State& a, const State& b, int section) {
    Comparer c;
    if (section == 0) {
        identFields(c, a, b);
    } else if (section == 1) {
        // Compared first, since the loop indexes both lists by the length of `a`; a user added or
        // removed is already a change.
        if (a.users.size() != b.users.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.users.size() && c.same; ++i) {
            userFields(c, a.users[i], b.users[i]);
        }
    } else if (section < kPays) {
        rateFields(c, a.rates[section - kRates], b.rates[section - kRates]);
    } else if (section < kDocTypeRows) {
        payFields(c, a.payTypes[section - kPays], b.payTypes[section - kPays]);
    } else if (section < kLinks) {
        docTypeFields(c, a.docTypes[section - kDocTypeRows], b.docTypes[section - kDocTypeRows]);
    } else if (section < kCounters) {
        linkFields(c, a.links[section - kLinks], b.links[section - kLinks]);
    } else if (section == kCounters) {
        counterFields(c, a, b);
    } else if (section == kDevices) {
        deviceFields(c, a, b);
    } else if (section == kShift) {
        shiftFields(c, a, b);
    } else if (section == kRoll) {
        rollFields(c, a, b);
    } else if (section == kDay) {
        dayFields(c, a.day, b.day);
    } else if (section == kCurrent) {
        return sameDocument(a.current, b.current);
    } else if (section == kLast) {
        lastFields(c, a.last, b.last);
        // The last document counts as changed when either its own line or the document within it
        // differs, since writeSection writes both for this section.
        return c.same && sameDocument(a.last.doc, b.last.doc);
    }
    return c.same;
}

void writeSectionChange(const State& before, const State& after, int section, std::string& out) {
    // Lines of the other sections replace what the state holds, so the whole section can simply be
    // written again. Documents are different: their item and payment lines add to what is there.
    if (section != kCurrent && section != kLast) {
        writeSection(after, section, out);
        return;
    }
    // Has to be a std::string: a plain character pointer would convert to bool before it would
    // convert to a string, and the Writer would put down 1 in place of the tag.
    const std::string tag = section == kCurrent ? "cur" : "last";
    const Document& a = section == kCurrent ? before.current : before.last.doc;
    const Document& b = section == kCurrent ? after.current : after.last.doc;
    // A document that only grew (an item sold, a payment made): its own line and what it got.
    bool grew = section == kCurrent && a.items.size() <= b.items.size() &&
                a.payments.size() <= b.payments.size();
    Comparer c;
    // What was there before must be an unchanged start of what is there now, since no line alters
    // an item already read. Marking an item as cancelled, for example, changes one of its fields
    // and sends the whole document again.
    for (std::size_t i = 0; grew && i < a.items.size() && c.same; ++i) {
        itemFields(c, a.items[i], b.items[i]);
    }
    for (std::size_t i = 0; grew && i < a.payments.size() && c.same; ++i) {
        paymentFields(c, a.payments[i], b.payments[i]);
    }
    Writer w(out);
    if (!grew || !c.same) {
        // Empties the document at the reader before the full set of lines; without it the items
        // and payments would be added to the old ones and appear twice.
        w.key("novo");
        w(tag);
        w.end();
        writeSection(after, section, out);
        return;
    }
    // The document's own line is left out when none of its fields changed; the reader then keeps
    // the fields it has and just adds the lines that follow.
    Comparer own;
    documentFields(own, a, b);
    if (!own.same) {
        w.key("doc");
        w(tag);
        documentFields(w, b);
        w.end();
    }
    // Starts at the old length: going from 3 items to 4 writes the item at index 3 alone.
    for (std::size_t i = a.items.size(); i < b.items.size(); ++i) {
        w.key("item");
        w(tag);
        itemFields(w, b.items[i]);
        w.end();
    }
    for (std::size_t i = a.payments.size(); i < b.payments.size(); ++i) {
        w.key("payment");
        w(tag);
        paymentFields(w, b.payments[i]);
        w.end();
    }
}

bool sameReduction(const ReductionRecord& a, const ReductionRecord& b) {
    Comparer c;
    reductionFields(c, a, b);
    return c.same;
}

void appendQuoted(std::string& out, std::string_view value) {
    static const char digits[] = "0123456789ABCDEF";
    out += '"';
    std::size_t plain = 0; // start of the run of characters that need no escape
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // As unsigned, bytes above 127 pass the test below and are copied as they are; a signed
        // char would make them negative and therefore smaller than 32.
        const auto byte = static_cast<unsigned char>(c);
        if (c != '"' && c != '\\' && byte >= 32 && byte != 127) {
            continue;
        }
        // Copies the pending run of plain characters in one go, up to but not including the one to
        // escape, and starts the next run after it.
        out.append(value.data() + plain, i - plain);
        plain = i + 1;
        if (c == '"' || c == '\\') {
            const char escape[] = {'\\', c};
            out.append(escape, sizeof escape);
        } else {
            // Two hexadecimal digits, high half first: a line feed, byte 10, becomes \x0A. Because
            // line breaks are escaped this way, a text can never split its line in two. The array
            // has no terminating zero, so sizeof is exactly the four characters.
            const char escape[] = {'\\', 'x', digits[byte >> 4], digits[byte & 15]};
            out.append(escape, sizeof escape);
        }
    }
    // The run still open when the loop ends, or the whole value when nothing needed an escape.
    out.append(value.data() + plain, value.size() - plain);
    out += '"';
}

void writeReductions(const State& s, std::size_t from, std::string& out) {
    Writer w(out);
    // Nothing is written when `from` is at or past the end.
    for (std::size_t i = from; i < s.fiscalMemory.size(); ++i) {
        w.key("z");
        reductionFields(w, s.fiscalMemory[i]);
        w.end();
    }
}

uint64_t textHash(std::string_view text) {
    uint64_t hash = 1469598103934665603ULL;
    // Taken as unsigned char, so that bytes above 127 change just the low eight bits and the
    // result does not depend on whether char is signed.
    for (const unsigned char c : text) {
        hash ^= c;
        // Overflow is intended: unsigned arithmetic wraps modulo 2 to the 64th, the same
        // everywhere. Each byte is mixed in before the multiplication, so the order of the bytes
        // counts.
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string hashText(uint64_t hash) {
    static const char digits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit back, four bits at a time, so small values keep their leading
    // zeros: 255 gives fourteen zeros and then ff.
    for (int i = 15; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = digits[hash & 15];
        hash >>= 4;
    }
    return out;
}

bool tokenize(std::string_view line, std::vector<std::string>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] != '"') {
            // A bare field runs to the next space; a quote in the middle of it has no special
            // meaning.
            while (i < line.size() && line[i] != ' ') {
                token += line[i++];
            }
            out.push_back(std::move(token));
            continue;
        }
        ++i;
        bool closed = false;
        // The mark also keeps an empty text from becoming an empty token: `""` comes back as a
        // token of one character.
        token += '\x01'; // marks a quoted text
        while (i < line.size()) {
            const char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                token += c;
                continue;
            }
            if (i >= line.size()) {
                return false;
            }
            const char e = line[i++];
            // After a backslash, anything but x stands for itself, which covers the escaped quote
            // and backslash that appendQuoted writes.
            if (e != 'x') {
                token += e;
                continue;
            }
            if (i + 2 > line.size()) {
                return false;
            }
            int value = 0;
            const auto result = std::from_chars(line.data() + i, line.data() + i + 2, value, 16);
            // Both characters must have been used: with \x4G the conversion stops after the 4, and
            // the line is refused.
            if (result.ptr != line.data() + i + 2) {
                return false;
            }
            i += 2;
            token += static_cast<char>(value);
        }
        // A line cut off inside a text ends up here.
        if (!closed) {
            return false;
        }
        out.push_back(std::move(token));
    }
    return true;
}

bool StateReader::apply(std::string_view line) {
    std::vector<std::string> tokens;
    // An empty line, or one of spaces alone, has no key and is refused too.
    if (!tokenize(line, tokens) || tokens.empty()) {
        return false;
    }
    const std::string& key = tokens[0];
    State& s = state_;
    // The fields are stored in the state as they are read, so a false return can leave the line
    // half applied; the state is then not one to go on using.
    Reader f(tokens);
    if (key == "ident") {
        identFields(f, s);
    } else if (key == "user") {
        // The flag lasts as long as this StateReader and is not set back here: its first `user`
        // line clears the list and all later ones add. Replacing the users a second time takes a
        // new StateReader.
        if (!usersCleared_) {
            s.users.clear();
            usersCleared_ = true;
        }
        User u;
        userFields(f, u);
        s.users.push_back(std::move(u));
    } else if (key == "rate") {
        // The row number is an argument, so it is read off the line before the field list starts
        // on the rest.
        rateFields(f, s.rates[static_cast<std::size_t>(f.index(kTaxPositions))]);
    } else if (key == "pay") {
        payFields(f, s.payTypes[static_cast<std::size_t>(f.index(kPayTypes))]);
    } else if (key == "doctype") {
        docTypeFields(f, s.docTypes[static_cast<std::size_t>(f.index(kDocTypes))]);
    } else if (key == "link") {
        linkFields(f, s.links[static_cast<std::size_t>(f.index(kPendingLinks))]);
    } else if (key == "counters") {
        // Records that a counters line was met, even if its fields then fail; the return value
        // reports that.
        sawCounters_ = true;
        counterFields(f, s);
    } else if (key == "devices") {
        deviceFields(f, s);
    } else if (key == "shift") {
        shiftFields(f, s);
    } else if (key == "bobina") {
        rollFields(f, s);
    } else if (key == "day") {
        dayFields(f, s.day);
    } else if (key == "doc" || key == "item" || key == "payment") {
        Document* d = documentFor(s, f.text());
        if (d == nullptr) {
            return false;
        }
        if (key == "doc") {
            documentFields(f, *d); // its items and payments follow it, or are kept
        } else if (key == "item") {
            Item i;
            itemFields(f, i);
            d->items.push_back(std::move(i));
        } else {
            Payment p;
            paymentFields(f, p);
            d->payments.push_back(p);
        }
    } else if (key == "novo") {
        // Resets the whole document, items and payments included. For `last` this touches the
        // document alone; the values of the `last` line are set by that line.
        Document* d = documentFor(s, f.text());
        if (d == nullptr) {
            return false;
        }
        *d = Document{};
    } else if (key == "last") {
        lastFields(f, s.last);
    } else if (key == "z") {
        ReductionRecord z;
        reductionFields(f, z);
        s.fiscalMemory.push_back(z);
    } else if (key == "memoria") {
        // With 5 records held, `memoria 4` and one `z` line leave 5 again, the final one replaced.
        // Records that are already in the memory can thus be applied a second time without
        // doubling.
        int kept = 0;
        f(kept);
        // A count above what is held is refused, since resize would otherwise fill the gap with
        // blank records.
        if (kept < 0 || static_cast<std::size_t>(kept) > s.fiscalMemory.size()) {
            return false;
        }
        s.fiscalMemory.resize(static_cast<std::size_t>(kept));
    } else {
        return false;
    }
    // Checked after all fields have been taken, which is also where surplus fields on the line are
    // found.
    return f.ok();
}

} // namespace tarvik
