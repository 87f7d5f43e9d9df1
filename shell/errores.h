#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfError;
}

// The red report of a printer refusal: the number in large letters and its message.
// Created for one report and discarded after it, so it fills itself as it is shown.
class TfError : public QDialog {
    Q_OBJECT
public:
    explicit TfError(QWidget* parent = nullptr);
    ~TfError() override;

    int ErrorCode = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void FormActivate();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::TfError> ui;
};
