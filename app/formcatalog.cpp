/*
 * Lists the program's dialogs by class name, each paired with a function that constructs it on
 * demand. Reading the list creates no dialog: the main window hands each function to its registry,
 * which calls it later with the shared context and a parent. The names are also the keys by which
 * the menu commands ask the registry for a form, so a dialog's string here and the one in the menu
 * table must be spelled alike. A new dialog needs its header, a row here and, to be reachable, a
 * command that shows it.
 */
#include "app/formcatalog.h"

#include "programming/alltaxratesdialog.h"
#include "programming/allnonfiscaldocumentsdialog.h"
#include "programming/taxratedialog.h"
#include "programming/allpaymenttypesdialog.h"
#include "programming/nonfiscaldocumentdialog.h"
#include "programming/datetimedialog.h"
#include "programming/headerdialog.h"
#include "programming/grandtotalcodedialog.h"
#include "programming/paymenttypedialog.h"
#include "programming/codesizedialog.h"
#include "receipt/authenticationdialog.h"
#include "receipt/itemdiscountdialog.h"
#include "receipt/linkedreceiptdialog.h"
#include "receipt/itemcancellationdialog.h"
#include "receipt/chequesdialog.h"
#include "receipt/clientinfodialog.h"
#include "receipt/commerciallinesdialog.h"
#include "receipt/paymentdialog.h"
#include "receipt/transferdialog.h"
#include "receipt/subtotaladjustmentdialog.h"
#include "receipt/nonfiscalsaledialog.h"
#include "receipt/itemsaledialog.h"
#include "shell/operatordialog.h"
#include "status/fiscalmemorydialog.h"
#include "status/receiptstatusdialog.h"
#include "status/printerstatusdialog.h"
#include "status/xserialdialog.h"
#include "status/taxratestatusdialog.h"
#include "status/paymentstatusdialog.h"
#include "status/nonfiscalstatusdialog.h"
#include "status/userstatusdialog.h"
#include "status/equipmentstatusdialog.h"
#include "status/itemcountstatusdialog.h"
#include "status/changestatusdialog.h"
#include "status/linkedreceiptstatusdialog.h"
#include "tools/autosaledialog.h"
#include "tools/autocancellationdialog.h"
#include "tools/headerlayoutdialog.h"
#include "tools/globalpaymentdialog.h"
#include "tools/scriptdialog.h"
#include "tools/technicaldialog.h"

namespace {

// Wraps the constructor of T in one common signature, so that dialogs of different classes fit in
// the same vector. T has to derive from Form and accept a FormContext and a QWidget parent, or the
// instantiation does not compile. The lambda captures nothing; what the dialog needs arrives when
// it is called. The object comes from plain new, so the parent passed in matters for its lifetime.
template <class T> std::function<Form*(FormContext, QWidget*)> make() {
    return [](FormContext context, QWidget* parent) { return new T(context, parent); };
}

} // namespace

const std::vector<FormRecipe>& formCatalog() {
    // Filled at the first call and kept until the program ends, so the returned reference stays
    // valid and later calls give the same list. Row order matters, since the main window plans the
    // dialogs in this sequence. Each string is typed by hand beside its class, and the compiler
    // does not check that the two agree.
    static const std::vector<FormRecipe> catalog = {
        {"NonFiscalDocumentDialog", make<NonFiscalDocumentDialog>()},
        {"LinkedReceiptDialog", make<LinkedReceiptDialog>()},
        {"ItemCancellationDialog", make<ItemCancellationDialog>()},
        {"CommercialLinesDialog", make<CommercialLinesDialog>()},
        {"HeaderDialog", make<HeaderDialog>()},
        {"ChequesDialog", make<ChequesDialog>()},
        {"OperatorDialog", make<OperatorDialog>()},
        {"PrinterStatusDialog", make<PrinterStatusDialog>()},
        {"PaymentDialog", make<PaymentDialog>()},
        {"PaymentTypeDialog", make<PaymentTypeDialog>()},
        {"ItemDiscountDialog", make<ItemDiscountDialog>()},
        {"ReceiptStatusDialog", make<ReceiptStatusDialog>()},
        {"XSerialDialog", make<XSerialDialog>()},
        {"TaxRateStatusDialog", make<TaxRateStatusDialog>()},
        {"PaymentStatusDialog", make<PaymentStatusDialog>()},
        {"NonFiscalStatusDialog", make<NonFiscalStatusDialog>()},
        {"UserStatusDialog", make<UserStatusDialog>()},
        {"EquipmentStatusDialog", make<EquipmentStatusDialog>()},
        {"ChangeStatusDialog", make<ChangeStatusDialog>()},
        {"LinkedReceiptStatusDialog", make<LinkedReceiptStatusDialog>()},
        {"SubtotalAdjustmentDialog", make<SubtotalAdjustmentDialog>()},
        {"NonFiscalSaleDialog", make<NonFiscalSaleDialog>()},
        {"ItemSaleDialog", make<ItemSaleDialog>()},
        {"TransferDialog", make<TransferDialog>()},
        {"ClientInfoDialog", make<ClientInfoDialog>()},
        {"FiscalMemoryDialog", make<FiscalMemoryDialog>()},
        {"DateTimeDialog", make<DateTimeDialog>()},
        {"TaxRateDialog", make<TaxRateDialog>()},
        {"GrandTotalCodeDialog", make<GrandTotalCodeDialog>()},
        {"CodeSizeDialog", make<CodeSizeDialog>()},
        {"HeaderLayoutDialog", make<HeaderLayoutDialog>()},
        {"ScriptDialog", make<ScriptDialog>()},
        {"AllTaxRatesDialog", make<AllTaxRatesDialog>()},
        {"AllPaymentTypesDialog", make<AllPaymentTypesDialog>()},
        {"AuthenticationDialog", make<AuthenticationDialog>()},
        {"AllNonFiscalDocumentsDialog", make<AllNonFiscalDocumentsDialog>()},
        {"ItemCountStatusDialog", make<ItemCountStatusDialog>()},
        {"AutoSaleDialog", make<AutoSaleDialog>()},
        {"AutoCancellationDialog", make<AutoCancellationDialog>()},
        {"GlobalPaymentDialog", make<GlobalPaymentDialog>()},
        {"TechnicalDialog", make<TechnicalDialog>()},
    };
    return catalog;
}
