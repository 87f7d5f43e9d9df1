/*
 * Lists the program's forms by class name, each with a function that can create it or with an
 * empty one. Only Tfrmopera has a creating function here; a caller must test an entry's function
 * before using it, since calling an empty std::function throws.
 */
#include "formcatalog.h"

#include "frpoprdor.h"

namespace {

template <class T>
std::function<Form*(FormContext, QWidget*)> make()
{
    // T must derive from Form and take these two arguments. The caller receives a plain pointer,
    // so without a parent the caller has to delete the form.
    return [](FormContext context, QWidget* parent) { return new T(context, parent); };
}

} // namespace

const std::vector<FormRecipe>& formCatalog()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<FormRecipe> catalog = {
        {"Tprogcnf", {}},       {"Tcupomnf", {}},         {"Tdescitm", {}},
        {"Tlinecom", {}},       {"Tfrmprog30", {}},       {"Tfrmcheck", {}},
        {"Tfrmopera", make<Tfrmopera>()},
        {"TFormStatusImp", {}}, {"Tfrmtopay", {}},        {"Ttablepay", {}},
        {"Tcancitm", {}},       {"TFormStatusCup", {}},   {"Txserial", {}},
        {"Tstalqs", {}},        {"Tstatpay", {}},         {"Tstatnfs", {}},
        {"Tstatusr", {}},       {"Tstequipo", {}},        {"Ttroco", {}},
        {"Tstvincs", {}},       {"Tfrmadsub", {}},        {"Tvendcnf", {}},
        {"Tfrmitem4", {}},      {"Ttransferencia", {}},   {"Tinformcliente", {}},
        {"Treadmef", {}},       {"Thordat", {}},          {"Taliquotas", {}},
        {"Tcodgt", {}},         {"Ttamcode", {}},         {"TfHeader", {}},
        {"TfRoteiro", {}},      {"TfAllAliqs", {}},       {"TfAllPags", {}},
        {"TfAutent", {}},       {"TfAllCNFs", {}},        {"TfStatIt", {}},
        {"TautoVndF", {}},      {"TfCancGlobal", {}},     {"TfPagaGlobal", {}},
        {"TfTecnico", {}},
    };
    return catalog;
}
