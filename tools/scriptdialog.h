#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"
#include "tools/scriptsteps.h"

#include <memory>

namespace Ui {
class ScriptDialog;
}

// The guided procedure after a technical intervention: the programming dialogs of the printer's
// tables, then a fixed battery of test documents, readings and the Z reduction, each step written
// into a time-stamped log that can be saved.
class ScriptDialog : public Form {
    Q_OBJECT
public:
    ScriptDialog(FormContext context, QWidget* parent = nullptr);
    ~ScriptDialog() override;

    int CountPayTypes();
    int ScanDocsNFs();
    void ReadCOO();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void start();
    void leave();
    void saveLog();

private:
    enum class Header { SkipStep, GoOn };

    void run();
    bool ticked(int step) const;
    // Shows a programming dialog and waits until the operator hides it; false ends the run.
    bool program(const QString& logText, const QString& className);
    void log(const QString& text);
    void moveMarker(int row);
    void advanceGauge();
    void reportError(int32_t result);

    // The four blocks the test receipts are built of.
    int itemBlock(const QString& lowPrice, int addition, bool discountEachItem);
    void paymentBlock();
    void commercialLinesBlock();
    void finishingBlock();
    // Opens a test receipt's header; false when the printer refused it (and it was reported).
    bool header();

    void completeReceipt();
    void itemCancellation();
    void openReceiptCancellation();
    void closedReceiptCancellation();
    void adjustedReceipt(int32_t kind, const QString& amount, bool discountEachItem);
    void simpleDocuments();
    void linkedDocuments();

    std::unique_ptr<Ui::ScriptDialog> ui;
    FormContext m_context;
    script::Tables m_tables;
    int32_t m_runningTotal = 0;
    int m_markerRow = 0;
    // Set when the program is asked to close while a run is under way: the run then stops.
    bool m_stopping = false;
};
