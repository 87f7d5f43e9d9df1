#include "app/formcatalog.h"

#include "receipt/autentic.h"
#include "receipt/cancitem.h"
#include "receipt/cupom_nf.h"
#include "receipt/descitem.h"
#include "receipt/frcheque.h"
#include "receipt/infoclie.h"
#include "shell/frpoprdor.h"
#include "receipt/linescom.h"
#include "receipt/payment.h"
#include "receipt/subtotal.h"
#include "receipt/vendcnfs.h"
#include "receipt/venditem.h"

namespace {

template <class T> std::function<Form*(FormContext, QWidget*)> make() {
    return [](FormContext context, QWidget* parent) { return new T(context, parent); };
}

} // namespace

const std::vector<FormRecipe>& formCatalog() {
    static const std::vector<FormRecipe> catalog = {
        {"Tprogcnf", {}},
        {"Tcupomnf", make<Tcupomnf>()},
        {"Tdescitm", make<Tdescitm>()},
        {"Tlinecom", make<Tlinecom>()},
        {"Tfrmprog30", {}},
        {"Tfrmcheck", make<Tfrmcheck>()},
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
        {"Tvendcnf", make<Tvendcnf>()},
        {"Tfrmitem4", make<Tfrmitem4>()},
        {"Ttransferencia", {}},
        {"Tinformcliente", make<Tinformcliente>()},
        {"Treadmef", {}},
        {"Thordat", {}},
        {"Taliquotas", {}},
        {"Tcodgt", {}},
        {"Ttamcode", {}},
        {"TfHeader", {}},
        {"TfRoteiro", {}},
        {"TfAllAliqs", {}},
        {"TfAllPags", {}},
        {"TfAutent", make<TfAutent>()},
        {"TfAllCNFs", {}},
        {"TfStatIt", {}},
        {"TautoVndF", {}},
        {"TfCancGlobal", {}},
        {"TfPagaGlobal", {}},
        {"TfTecnico", {}},
    };
    return catalog;
}
