/*
 * Holds formCatalog() to a hand-written list of class names, place by place, and builds each
 * recipe through one LooseDialogs to look at the form that comes out. A recipe added, removed or
 * moved must be matched in the list, or the test stops at the first difference. The same object
 * holds the printer whose call log is read once, after the last build.
 */
#include "tests/support/loosedialogs.h"

#include <gtest/gtest.h>

// Every dialog of the program, in the order the main window builds them. Each is built once,
// hidden, as its own class with its form object's name (the class name, its first letter in
// lower case), and
// building it asks the printer nothing.
TEST(Catalog, HoldsEveryDialogInTheStartUpOrder) {
    // The places matter to the deferred-creation tests as well: they need ItemCountStatusDialog
    // beyond place 30 (counted from 0 it stands at 36 here) and expect 41 dialogs in all.
    const char* const startOrder[] = {"NonFiscalDocumentDialog",
                                      "LinkedReceiptDialog",
                                      "ItemCancellationDialog",
                                      "CommercialLinesDialog",
                                      "HeaderDialog",
                                      "ChequesDialog",
                                      "OperatorDialog",
                                      "PrinterStatusDialog",
                                      "PaymentDialog",
                                      "PaymentTypeDialog",
                                      "ItemDiscountDialog",
                                      "ReceiptStatusDialog",
                                      "XSerialDialog",
                                      "TaxRateStatusDialog",
                                      "PaymentStatusDialog",
                                      "NonFiscalStatusDialog",
                                      "UserStatusDialog",
                                      "EquipmentStatusDialog",
                                      "ChangeStatusDialog",
                                      "LinkedReceiptStatusDialog",
                                      "SubtotalAdjustmentDialog",
                                      "NonFiscalSaleDialog",
                                      "ItemSaleDialog",
                                      "TransferDialog",
                                      "ClientInfoDialog",
                                      "FiscalMemoryDialog",
                                      "DateTimeDialog",
                                      "TaxRateDialog",
                                      "GrandTotalCodeDialog",
                                      "CodeSizeDialog",
                                      "HeaderLayoutDialog",
                                      "ScriptDialog",
                                      "AllTaxRatesDialog",
                                      "AllPaymentTypesDialog",
                                      "AuthenticationDialog",
                                      "AllNonFiscalDocumentsDialog",
                                      "ItemCountStatusDialog",
                                      "AutoSaleDialog",
                                      "AutoCancellationDialog",
                                      "GlobalPaymentDialog",
                                      "TechnicalDialog"};
    LooseDialogs loose;

    const std::vector<FormRecipe>& catalog = formCatalog();
    // Has to stop the test on a mismatch: the loop runs over the catalogue's size and indexes
    // startOrder with it, so a longer catalogue would read past the array's end.
    ASSERT_EQ(catalog.size(), std::size(startOrder));
    for (std::size_t place = 0; place < catalog.size(); ++place) {
        const QString className = QString::fromLatin1(startOrder[place]);
        SCOPED_TRACE(startOrder[place]);
        ASSERT_EQ(catalog[place].className, className);
        ASSERT_TRUE(catalog[place].create);
        Form* form = loose.build(catalog[place]);
        ASSERT_NE(form, nullptr);
        // The meta-object names the nearest class that has Q_OBJECT, so a dialog class without the
        // macro would report its base class and fail here.
        EXPECT_EQ(form->metaObject()->className(), className);
        // For example, "ItemSaleDialog" gives "i" + "temSaleDialog", so the form must be called
        // "itemSaleDialog".
        EXPECT_EQ(form->objectName(), className.first(1).toLower() + className.mid(1));
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(loose.printer.calls.isEmpty());
}
