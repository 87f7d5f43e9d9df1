#include "app/formcatalog.h"

#include "receipt/cancitem.h"
#include "receipt/descitem.h"
#include "receipt/linescom.h"
#include "receipt/payment.h"
#include "receipt/subtotal.h"
#include "receipt/venditem.h"
#include "shell/frpoprdor.h"
#include "status/mefread.h"
#include "status/mxserial.h"
#include "status/stvinc.h"

namespace {

template <class T> std::function<Form*(FormContext, QWidget*)> make() {
    return [](FormContext context, QWidget* parent) { return new T(context, parent); };
}

} // namespace

const std::vector<FormRecipe>& formCatalog() {
    static const std::vector<FormRecipe> catalog = {
        {"Tprogcnf", {}},
        {"Tcupomnf", {}},
        {"Tdescitm", make<Tdescitm>()},
        {"Tlinecom", make<Tlinecom>()},
        {"Tfrmprog30", {}},
        {"Tfrmcheck", {}},
        {"Tfrmopera", make<Tfrmopera>()},
        {"TFormStatusImp", {}},
        {"Tfrmtopay", make<Tfrmtopay>()},
        {"Ttablepay", {}},
        {"Tcancitm", make<Tcancitm>()},
        {"TFormStatusCup", {}},
        {"Txserial", make<Txserial>()},
        {"Tstalqs", {}},
        {"Tstatpay", {}},
        {"Tstatnfs", {}},
        {"Tstatusr", {}},
        {"Tstequipo", {}},
        {"Ttroco", {}},
        {"Tstvincs", make<Tstvincs>()},
        {"Tfrmadsub", make<Tfrmadsub>()},
        {"Tvendcnf", {}},
        {"Tfrmitem4", make<Tfrmitem4>()},
        {"Ttransferencia", {}},
        {"Tinformcliente", {}},
        {"Treadmef", make<Treadmef>()},
        {"Thordat", {}},
        {"Taliquotas", {}},
        {"Tcodgt", {}},
        {"Ttamcode", {}},
        {"TfHeader", {}},
        {"TfRoteiro", {}},
        {"TfAllAliqs", {}},
        {"TfAllPags", {}},
        {"TfAutent", {}},
        {"TfAllCNFs", {}},
        {"TfStatIt", {}},
        {"TautoVndF", {}},
        {"TfCancGlobal", {}},
        {"TfPagaGlobal", {}},
        {"TfTecnico", {}},
    };
    return catalog;
}
