/*
 * Cuts a payment-type answer into fields by position and length; position 24 is skipped.
 */
#include "driver/paytypestatus.h"

namespace paymentstatus {

PaymentStatus decode(const StatusText& answer) {
    return {answer.field(2, 1), answer.field(3, 1), answer.field(4, 20), answer.field(25, 20)};
}

} // namespace paymentstatus
