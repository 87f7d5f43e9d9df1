#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"
#include "status/autoissue.h"

#include <QColor>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QTimer;
class QPushButton;
class StatusLines;

namespace Ui {
class LinkedReceiptStatusDialog;
}

// The printer's table of pending linked receipts: listed entry by entry, saved to a file, and
// issued automatically, one receipt per pending entry.
class LinkedReceiptStatusDialog : public Form {
    Q_OBJECT
public:
    LinkedReceiptStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~LinkedReceiptStatusDialog() override;

protected:
    void onActivation() override;

private slots:
    void readStatus();
    void showNextEntry();
    void save();
    void issueAutomatically();
    void searchNextEntry();
    void correlateNextDocumentType();

private:
    bool running() const;
    void setButtonsEnabled(bool enabled);
    void stopTimers();
    void resetGauge(int maximum);
    void advanceGauge();
    void addLines(const QStringList& lines, const QColor& colour, bool bold);
    // Stops everything, tells the operator the error number and ends the running step; the
    // correlation step shows the error alone, with its causes.
    void statusError(const StatusText& answer, bool correlation);
    std::optional<StatusText> readNextEntry();
    void issuePending();
    // Tells the operator which call the printer refused; true when it did.
    bool refused(const char* function, int32_t result);

    std::unique_ptr<Ui::LinkedReceiptStatusDialog> ui;
    FormContext m_context;
    QTimer* m_readTimer;
    QTimer* m_searchTimer;
    QTimer* m_correlationTimer;
    std::array<QPushButton*, 4> m_buttons{};
    std::unique_ptr<StatusLines> m_lines;
    bool m_printing = false;
    // The entry the running step read last, or, in the correlation, the next document type.
    int32_t m_position = 0;
    // What the search found in each entry, and what the correlation found in each document type.
    std::array<autoissue::Pending, vincstatus::kEntries> m_pending;
    std::vector<autoissue::DocLink> m_documentLinks;
};
