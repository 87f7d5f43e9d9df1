#include "tarvik/persistence.h"

#include "tarvik/files.h"
#include "tarvik/statecheck.h"
#include "tarvik/text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

constexpr const char* kMagic = "TARVIK-ESTADO 1";

uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string hex(uint64_t value) {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// One line of space-separated fields; texts are quoted and escaped.
class Line {
public:
    explicit Line(const char* key) : text_(key) {}
    Line& operator<<(int64_t value) {
        text_ += ' ';
        text_ += std::to_string(value);
        return *this;
    }
    Line& operator<<(int value) { return *this << static_cast<int64_t>(value); }
    Line& operator<<(bool value) { return *this << static_cast<int64_t>(value ? 1 : 0); }
    Line& operator<<(char value) { return *this << std::string(1, value); }
    Line& operator<<(const std::string& value) {
        text_ += ' ';
        text_ += quoted(value);
        return *this;
    }
    std::string str() const { return text_ + "\n"; }

private:
    std::string text_;
};

bool tokenize(const std::string& line, std::vector<std::string>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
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
                if (e == 'x') {
                    if (i + 2 > line.size()) {
                        return false;
                    }
                    const std::string digits = line.substr(i, 2);
                    i += 2;
                    char* end = nullptr;
                    const long value = std::strtol(digits.c_str(), &end, 16);
                    if (end != digits.c_str() + 2) {
                        return false;
                    }
                    token += static_cast<char>(value);
                } else {
                    token += e;
                }
            }
            if (!closed) {
                return false;
            }
            out.push_back("\x01" + token); // marks a quoted text
        } else {
            while (i < line.size() && line[i] != ' ') {
                token += line[i++];
            }
            out.push_back(token);
        }
    }
    return true;
}

// Reads the fields of one line in order; any mismatch marks the whole file unreadable.
class Fields {
public:
    explicit Fields(const std::vector<std::string>& tokens) : tokens_(tokens) {}
    bool ok() const { return ok_ && next_ == tokens_.size(); }
    int64_t number() {
        if (next_ >= tokens_.size() || tokens_[next_].empty() || tokens_[next_][0] == '\x01') {
            ok_ = false;
            return 0;
        }
        const auto value = parseInteger(tokens_[next_++], 18);
        if (!value) {
            ok_ = false;
        }
        return value.value_or(0);
    }
    int integer() {
        const int64_t value = number();
        if (value < INT32_MIN || value > INT32_MAX) {
            ok_ = false;
        }
        return static_cast<int>(value);
    }
    bool flag() {
        const int64_t value = number();
        if (value != 0 && value != 1) {
            ok_ = false;
        }
        return value == 1;
    }
    std::string text() {
        if (next_ >= tokens_.size() || tokens_[next_].empty() || tokens_[next_][0] != '\x01') {
            ok_ = false;
            return {};
        }
        return tokens_[next_++].substr(1);
    }
    char letter() {
        const std::string value = text();
        if (value.size() != 1) {
            ok_ = false;
            return ' ';
        }
        return value[0];
    }
    int index(int limit) {
        const int value = integer();
        if (value < 0 || value >= limit) {
            ok_ = false;
            return 0;
        }
        return value;
    }

private:
    const std::vector<std::string>& tokens_;
    std::size_t next_ = 1;
    bool ok_ = true;
};

void writeDocument(std::string& out, const char* tag, const Document& d) {
    out += (Line("doc") << std::string(tag) << static_cast<int>(d.kind) << d.coo << d.openedAt
                        << d.headerOptions << d.titled << d.totalled << d.subtotalDiscount
                        << d.subtotalSurcharge << d.announcedLines << d.commercialLines
                        << d.freeLines << d.clientCnpj << d.clientCpf << d.linkedType
                        << d.linkedEntry << d.linkedAmount << d.transferFrom << d.transferTo
                        << d.transferAmount << d.operatorName)
               .str();
    for (const Item& i : d.items) {
        out += (Line("item") << std::string(tag) << i.code << i.description << i.unit
                             << i.quantityMilli << i.unitPrice << i.priceDecimals << i.taxIndex
                             << i.docType << i.total << i.discount << i.cancelled)
                   .str();
    }
    for (const Payment& p : d.payments) {
        out += (Line("payment") << std::string(tag) << p.position << p.amount << p.applied
                                << p.linkEntry)
                   .str();
    }
}

Document* documentFor(State& s, const std::string& tag) {
    if (tag == "cur") {
        return &s.current;
    }
    if (tag == "last") {
        return &s.last.doc;
    }
    return nullptr;
}

} // namespace

std::string serialize(const State& s) {
    std::string out = std::string(kMagic) + "\n";
    out += (Line("ident") << s.serial << s.brand << s.model << s.stations).str();
    for (const User& u : s.users) {
        out += (Line("user") << u.lines[0] << u.lines[1] << u.lines[2] << u.store << u.equipment
                             << u.cnpj << u.ie << u.im << u.startedAt << u.endedAt
                             << u.restartsAtStart << u.grandTotal)
                   .str();
    }
    for (int i = 0; i < kTaxPositions; ++i) {
        const TaxRate& r = s.rates[i];
        out += (Line("rate") << i << r.programmed << r.nature << r.rate << r.amount).str();
    }
    for (int i = 0; i < kPayTypes; ++i) {
        const PayType& p = s.payTypes[i];
        out += (Line("pay") << i << p.active << p.name << p.amount << p.shiftAmount).str();
    }
    for (int i = 0; i < kDocTypes; ++i) {
        const DocType& d = s.docTypes[i];
        out += (Line("doctype") << i << d.active << d.title << d.discount << d.surcharge
                                << d.cancellation << d.paymentRequired << d.linked << d.linkKind
                                << d.count << d.cancelCount << d.sales << d.surcharges
                                << d.discounts << d.cancellations)
                   .str();
    }
    for (int i = 0; i < kPendingLinks; ++i) {
        const PendingLink& l = s.links[i];
        out += (Line("link") << i << l.used << l.pending << l.payment << l.amount << l.transaction
                             << l.coo << l.issuedCoo)
                   .str();
    }
    out += (Line("counters") << s.codeSize << s.gtEncoding << s.coo << s.reductions << s.restarts
                             << s.managementReductions << s.grandTotal << s.clockOffset
                             << s.dateAdjustedOn << s.zBlockedDay)
               .str();
    out += (Line("devices") << s.drawerOpen << s.inIntervention << s.dayAdvancesApplied
                            << s.drawerClosesApplied << s.chequeFilledInsertion << s.authDocumentCoo
                            << s.authCount)
               .str();
    out += (Line("shift") << s.shiftStartedAt << s.shiftChange).str();
    out += (Line("bobina") << s.rollLength).str();
    const DayTotals& d = s.day;
    out += (Line("day") << d.open << d.day << d.openedAt << d.gtAtStart << d.firstFiscalCoo
                        << d.lastFiscalCoo << d.firstNonFiscalCoo << d.lastNonFiscalCoo
                        << d.cancelledFiscal << d.cancelledNonFiscal << d.cancellations
                        << d.discounts << d.surcharges << d.net << d.substitution << d.exempt
                        << d.notTaxed << d.change << d.nonFiscalCancellations
                        << d.nonFiscalDiscounts << d.nonFiscalSurcharges << d.receiptSeconds)
               .str();
    writeDocument(out, "cur", s.current);
    Line last("last");
    last << s.last.valid << s.last.cancelled << s.last.change << s.last.substitution
         << s.last.exempt << s.last.notTaxed;
    for (int64_t net : s.last.rateNets) {
        last << net;
    }
    out += last.str();
    writeDocument(out, "last", s.last.doc);
    for (const ReductionRecord& z : s.fiscalMemory) {
        Line line("z");
        line << z.number << z.day << z.takenAt << z.coo << z.restarts << z.grandTotal << z.gross
             << z.net << z.cancellations << z.discounts << z.surcharges << z.substitution
             << z.exempt << z.notTaxed;
        for (int i = 0; i < kTaxPositions; ++i) {
            line << z.rates[i] << z.natures[i] << z.amounts[i] << z.taxes[i];
        }
        out += line.str();
    }
    out += "FIM " + hex(fnv1a(out)) + "\n";
    return out;
}

std::optional<State> deserialize(const std::string& text) {
    const std::size_t end = text.rfind("FIM ");
    if (end == std::string::npos ||
        text.compare(0, std::string(kMagic).size() + 1, std::string(kMagic) + "\n") != 0) {
        return std::nullopt;
    }
    const std::string body = text.substr(0, end);
    if (text.substr(end) != "FIM " + hex(fnv1a(body)) + "\n") {
        return std::nullopt;
    }
    State s;
    s.users.clear();
    std::istringstream lines(body);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> tokens;
    bool sawCounters = false;
    while (std::getline(lines, line)) {
        if (!tokenize(line, tokens) || tokens.empty()) {
            return std::nullopt;
        }
        const std::string& key = tokens[0];
        Fields f(tokens);
        if (key == "ident") {
            s.serial = f.text();
            s.brand = f.text();
            s.model = f.text();
            s.stations = f.text();
        } else if (key == "user") {
            User u;
            for (auto& l : u.lines) {
                l = f.text();
            }
            u.store = f.integer();
            u.equipment = f.integer();
            u.cnpj = f.text();
            u.ie = f.text();
            u.im = f.text();
            u.startedAt = f.number();
            u.endedAt = f.number();
            u.restartsAtStart = f.integer();
            u.grandTotal = f.number();
            s.users.push_back(u);
        } else if (key == "rate") {
            TaxRate& r = s.rates[f.index(kTaxPositions)];
            r.programmed = f.flag();
            r.nature = f.letter();
            r.rate = f.integer();
            r.amount = f.number();
        } else if (key == "pay") {
            PayType& p = s.payTypes[f.index(kPayTypes)];
            p.active = f.flag();
            p.name = f.text();
            p.amount = f.number();
            p.shiftAmount = f.number();
        } else if (key == "doctype") {
            DocType& d = s.docTypes[f.index(kDocTypes)];
            d.active = f.flag();
            d.title = f.text();
            d.discount = f.flag();
            d.surcharge = f.flag();
            d.cancellation = f.flag();
            d.paymentRequired = f.flag();
            d.linked = f.flag();
            d.linkKind = f.integer();
            d.count = f.integer();
            d.cancelCount = f.integer();
            d.sales = f.number();
            d.surcharges = f.number();
            d.discounts = f.number();
            d.cancellations = f.number();
        } else if (key == "link") {
            PendingLink& l = s.links[f.index(kPendingLinks)];
            l.used = f.flag();
            l.pending = f.flag();
            l.payment = f.integer();
            l.amount = f.number();
            l.transaction = f.number();
            l.coo = f.integer();
            l.issuedCoo = f.integer();
        } else if (key == "counters") {
            sawCounters = true;
            s.codeSize = f.integer();
            s.gtEncoding = f.text();
            s.coo = f.integer();
            s.reductions = f.integer();
            s.restarts = f.integer();
            s.managementReductions = f.integer();
            s.grandTotal = f.number();
            s.clockOffset = f.number();
            s.dateAdjustedOn = f.number();
            s.zBlockedDay = f.number();
        } else if (key == "devices") {
            s.drawerOpen = f.flag();
            s.inIntervention = f.flag();
            s.dayAdvancesApplied = f.integer();
            s.drawerClosesApplied = f.integer();
            s.chequeFilledInsertion = f.integer();
            s.authDocumentCoo = f.integer();
            s.authCount = f.integer();
        } else if (key == "shift") {
            s.shiftStartedAt = f.number();
            s.shiftChange = f.number();
        } else if (key == "bobina") {
            s.rollLength = f.number();
        } else if (key == "day") {
            DayTotals& d = s.day;
            d.open = f.flag();
            d.day = f.number();
            d.openedAt = f.number();
            d.gtAtStart = f.number();
            d.firstFiscalCoo = f.integer();
            d.lastFiscalCoo = f.integer();
            d.firstNonFiscalCoo = f.integer();
            d.lastNonFiscalCoo = f.integer();
            d.cancelledFiscal = f.integer();
            d.cancelledNonFiscal = f.integer();
            d.cancellations = f.number();
            d.discounts = f.number();
            d.surcharges = f.number();
            d.net = f.number();
            d.substitution = f.number();
            d.exempt = f.number();
            d.notTaxed = f.number();
            d.change = f.number();
            d.nonFiscalCancellations = f.number();
            d.nonFiscalDiscounts = f.number();
            d.nonFiscalSurcharges = f.number();
            d.receiptSeconds = f.number();
        } else if (key == "doc") {
            Document* d = documentFor(s, f.text());
            if (d == nullptr) {
                return std::nullopt;
            }
            const int kind = f.integer();
            if (kind < 0 || kind > static_cast<int>(DocKind::Transfer)) {
                return std::nullopt;
            }
            d->kind = static_cast<DocKind>(kind);
            d->coo = f.integer();
            d->openedAt = f.number();
            d->headerOptions = f.integer();
            d->titled = f.flag();
            d->totalled = f.flag();
            d->subtotalDiscount = f.number();
            d->subtotalSurcharge = f.number();
            d->announcedLines = f.integer();
            d->commercialLines = f.integer();
            d->freeLines = f.integer();
            d->clientCnpj = f.text();
            d->clientCpf = f.text();
            d->linkedType = f.integer();
            d->linkedEntry = f.integer();
            d->linkedAmount = f.number();
            d->transferFrom = f.integer();
            d->transferTo = f.integer();
            d->transferAmount = f.number();
            d->operatorName = f.text();
        } else if (key == "item") {
            Document* d = documentFor(s, f.text());
            if (d == nullptr) {
                return std::nullopt;
            }
            Item i;
            i.code = f.text();
            i.description = f.text();
            i.unit = f.text();
            i.quantityMilli = f.number();
            i.unitPrice = f.number();
            i.priceDecimals = f.integer();
            i.taxIndex = f.integer();
            i.docType = f.integer();
            i.total = f.number();
            i.discount = f.number();
            i.cancelled = f.flag();
            d->items.push_back(i);
        } else if (key == "payment") {
            Document* d = documentFor(s, f.text());
            if (d == nullptr) {
                return std::nullopt;
            }
            Payment p;
            p.position = f.integer();
            p.amount = f.number();
            p.applied = f.number();
            p.linkEntry = f.integer();
            d->payments.push_back(p);
        } else if (key == "last") {
            s.last.valid = f.flag();
            s.last.cancelled = f.flag();
            s.last.change = f.number();
            s.last.substitution = f.number();
            s.last.exempt = f.number();
            s.last.notTaxed = f.number();
            for (int64_t& net : s.last.rateNets) {
                net = f.number();
            }
        } else if (key == "z") {
            ReductionRecord z;
            z.number = f.integer();
            z.day = f.number();
            z.takenAt = f.number();
            z.coo = f.integer();
            z.restarts = f.integer();
            z.grandTotal = f.number();
            z.gross = f.number();
            z.net = f.number();
            z.cancellations = f.number();
            z.discounts = f.number();
            z.surcharges = f.number();
            z.substitution = f.number();
            z.exempt = f.number();
            z.notTaxed = f.number();
            for (int i = 0; i < kTaxPositions; ++i) {
                z.rates[i] = f.integer();
                z.natures[i] = f.letter();
                z.amounts[i] = f.number();
                z.taxes[i] = f.number();
            }
            s.fiscalMemory.push_back(z);
        } else {
            return std::nullopt;
        }
        if (!f.ok()) {
            return std::nullopt;
        }
    }
    if (!sawCounters || s.users.empty()) {
        return std::nullopt;
    }
    return s;
}

LoadResult loadStateFile(const std::string& path, State& state, std::string& rawText) {
    switch (readRegularFile(path, kStateFileLimit, rawText)) {
    case ReadResult::Read:
        break;
    case ReadResult::Missing:
        return LoadResult::Missing;
    case ReadResult::Refused:
        return LoadResult::Unreadable;
    }
    auto parsed = deserialize(rawText);
    if (!parsed || !withinRange(*parsed)) {
        return LoadResult::Unreadable;
    }
    state = std::move(*parsed);
    return LoadResult::Loaded;
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    // A link stays a link: the file it points to is the one replaced.
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) {
            return false;
        }
        target = resolved;
    }
    const std::string temporary = target + ".tmp." + std::to_string(::getpid());
    // Whatever a killed writer left under this name goes; the new one is always a fresh file.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool complete = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!complete || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace tarvik
