#include "app/formcatalog.h"

#include "programming/aaliqs.h"
#include "programming/acnfs.h"
#include "programming/aliqs.h"
#include "programming/apags.h"
#include "programming/compronf.h"
#include "programming/datahora.h"
#include "programming/fprog30.h"
#include "programming/gtcodif.h"
#include "programming/paytable.h"
#include "programming/sizecode.h"
#include "receipt/autentic.h"
#include "receipt/cancitem.h"
#include "receipt/cupom_nf.h"
#include "receipt/descitem.h"
#include "receipt/frcheque.h"
#include "receipt/infoclie.h"
#include "receipt/linescom.h"
#include "receipt/payment.h"
#include "receipt/pgtransf.h"
#include "receipt/subtotal.h"
#include "receipt/vendcnfs.h"
#include "receipt/venditem.h"
#include "shell/frpoprdor.h"
#include "status/mefread.h"
#include "status/mstatuscup.h"
#include "status/mstatusimp.h"
#include "status/mxserial.h"
#include "status/stataliq.h"
#include "status/statpayf.h"
#include "status/statsnfs.h"
#include "status/statuser.h"
#include "status/stequip.h"
#include "status/stitens.h"
#include "status/stroco.h"
#include "status/stvinc.h"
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
        {"Tprogcnf", make<Tprogcnf>()},
        {"Tcupomnf", make<Tcupomnf>()},
        {"Tdescitm", make<Tdescitm>()},
        {"Tlinecom", make<Tlinecom>()},
        {"Tfrmprog30", make<Tfrmprog30>()},
        {"Tfrmcheck", make<Tfrmcheck>()},
        {"Tfrmopera", make<Tfrmopera>()},
        {"TFormStatusImp", make<TFormStatusImp>()},
        {"Tfrmtopay", make<Tfrmtopay>()},
        {"Ttablepay", make<Ttablepay>()},
        {"Tcancitm", make<Tcancitm>()},
        {"TFormStatusCup", make<TFormStatusCup>()},
        {"Txserial", make<Txserial>()},
        {"Tstalqs", make<Tstalqs>()},
        {"Tstatpay", make<Tstatpay>()},
        {"Tstatnfs", make<Tstatnfs>()},
        {"Tstatusr", make<Tstatusr>()},
        {"Tstequipo", make<Tstequipo>()},
        {"Ttroco", make<Ttroco>()},
        {"Tstvincs", make<Tstvincs>()},
        {"Tfrmadsub", make<Tfrmadsub>()},
        {"Tvendcnf", make<Tvendcnf>()},
        {"Tfrmitem4", make<Tfrmitem4>()},
        {"Ttransferencia", make<Ttransferencia>()},
        {"Tinformcliente", make<Tinformcliente>()},
        {"Treadmef", make<Treadmef>()},
        {"Thordat", make<Thordat>()},
        {"Taliquotas", make<Taliquotas>()},
        {"Tcodgt", make<Tcodgt>()},
        {"Ttamcode", make<Ttamcode>()},
        {"TfHeader", make<TfHeader>()},
        {"TfRoteiro", make<TfRoteiro>()},
        {"TfAllAliqs", make<TfAllAliqs>()},
        {"TfAllPags", make<TfAllPags>()},
        {"TfAutent", make<TfAutent>()},
        {"TfAllCNFs", make<TfAllCNFs>()},
        {"TfStatIt", make<TfStatIt>()},
        {"TautoVndF", make<TautoVndF>()},
        {"TfCancGlobal", make<TfCancGlobal>()},
        {"TfPagaGlobal", make<TfPagaGlobal>()},
        {"TfTecnico", make<TfTecnico>()},
    };
    return catalog;
}
