#include "app/formcatalog.h"

#include "receipt/cancitem.h"
#include "receipt/descitem.h"
#include "receipt/linescom.h"
#include "receipt/payment.h"
#include "receipt/subtotal.h"
#include "receipt/venditem.h"
#include "shell/frpoprdor.h"
#include "tools/autovendaf.h"
#include "tools/cancglobal.h"
#include "tools/header.h"
#include "tools/pagaglobal.h"
#include "tools/script.h"
#include "tools/technical.h"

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
        {"Txserial", {}},
        {"Tstalqs", {}},
        {"Tstatpay", {}},
        {"Tstatnfs", {}},
        {"Tstatusr", {}},
        {"Tstequipo", {}},
        {"Ttroco", {}},
        {"Tstvincs", {}},
        {"Tfrmadsub", make<Tfrmadsub>()},
        {"Tvendcnf", {}},
        {"Tfrmitem4", make<Tfrmitem4>()},
        {"Ttransferencia", {}},
        {"Tinformcliente", {}},
        {"Treadmef", {}},
        {"Thordat", {}},
        {"Taliquotas", {}},
        {"Tcodgt", {}},
        {"Ttamcode", {}},
        {"TfHeader", make<TfHeader>()},
        {"TfRoteiro", make<TfRoteiro>()},
        {"TfAllAliqs", {}},
        {"TfAllPags", {}},
        {"TfAutent", {}},
        {"TfAllCNFs", {}},
        {"TfStatIt", {}},
        {"TautoVndF", make<TautoVndF>()},
        {"TfCancGlobal", make<TfCancGlobal>()},
        {"TfPagaGlobal", make<TfPagaGlobal>()},
        {"TfTecnico", make<TfTecnico>()},
    };
    return catalog;
}
