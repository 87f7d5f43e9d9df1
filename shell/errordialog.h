#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class ErrorDialog;
}

// The red report of a printer refusal: the number in large letters and its message.
// Created for one report and discarded after it, so it fills itself as it is shown.
class ErrorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ErrorDialog(QWidget* parent = nullptr);
    ~ErrorDialog() override;

    int ErrorCode = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onActivation();

private:
    std::unique_ptr<Ui::ErrorDialog> ui;
};
