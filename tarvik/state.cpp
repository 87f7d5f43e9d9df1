#include "tarvik/state.h"

namespace tarvik {

int64_t Document::itemsGross() const {
    int64_t sum = 0;
    for (const Item& item : items) {
        if (!item.cancelled) {
            sum += item.total;
        }
    }
    return sum;
}

int64_t Document::itemDiscounts() const {
    int64_t sum = 0;
    for (const Item& item : items) {
        if (!item.cancelled) {
            sum += item.discount;
        }
    }
    return sum;
}

int64_t Document::total() const {
    if (kind == DocKind::Linked) {
        return linkedAmount;
    }
    if (kind == DocKind::Transfer) {
        return transferAmount;
    }
    return itemsGross() - itemDiscounts() - subtotalDiscount + subtotalSurcharge;
}

int64_t Document::paid() const {
    int64_t sum = 0;
    for (const Payment& payment : payments) {
        sum += payment.amount;
    }
    return sum;
}

int Document::liveItems() const {
    int count = 0;
    for (const Item& item : items) {
        count += item.cancelled ? 0 : 1;
    }
    return count;
}

namespace {

DocType docType(const char* title, bool d, bool a, bool c, bool p, bool linked, int kind) {
    DocType type;
    type.active = true;
    type.title = title;
    type.discount = d;
    type.surcharge = a;
    type.cancellation = c;
    type.paymentRequired = p;
    type.linked = linked;
    type.linkKind = kind;
    return type;
}

} // namespace

State outOfBox(int64_t now) {
    State s;
    User user;
    user.lines = {"LOJA VIRTUAL TARVIK LTDA", "RUA DAS FLORES, 100 - CENTRO",
                  "VALE DOURADO - SP - CEP 00000-000"};
    user.store = 1;
    user.equipment = 1;
    user.cnpj = "11.222.333/0001-81";
    user.ie = "123.456.789.110";
    user.im = "1234567";
    user.startedAt = now;
    s.users.push_back(user);

    const struct {
        char nature;
        int rate;
    } rates[] = {{'T', 1700}, {'T', 1200}, {'T', 700}, {'T', 2500}, {'S', 500}, {'S', 200}};
    for (std::size_t i = 0; i < std::size(rates); ++i) {
        s.rates[i].programmed = true;
        s.rates[i].nature = rates[i].nature;
        s.rates[i].rate = rates[i].rate;
    }

    // Texts the printer keeps are in the 8-bit code page the driver speaks (Windows-1252).
    const char* payments[] = {"Dinheiro", "Cheque",
                              "Cart\xE3o de Cr\xE9"
                              "dito",
                              "Cart\xE3o de D\xE9"
                              "bito",
                              "Ticket"};
    for (std::size_t i = 0; i < std::size(payments); ++i) {
        s.payTypes[i].active = true;
        s.payTypes[i].name = payments[i];
    }

    // The linked types are linked to the receipt as a whole, none to a payment type: a payment on
    // any type leaves nothing owed, so a run that pays on every active type (the intervention
    // script) can still close the day; a receipt finished with a count owes its linked receipts.
    s.docTypes[0] = docType("SANGRIA", false, false, true, false, false, 0);
    s.docTypes[1] = docType("SUPRIMENTO", false, false, true, false, false, 0);
    s.docTypes[2] = docType("RECEBIMENTOS", true, true, true, true, false, 0);
    s.docTypes[3] = docType("COMPROVANTE CREDITO", false, false, true, false, true, kLinkToReceipt);
    s.docTypes[4] = docType("COMPROVANTE DEBITO", false, false, true, false, true, kLinkToReceipt);
    s.docTypes[5] = docType("VINCULADO AO CUPOM", false, false, true, false, true, kLinkToReceipt);

    s.shiftStartedAt = now;
    return s;
}

} // namespace tarvik
