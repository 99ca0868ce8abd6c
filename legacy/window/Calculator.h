#pragma once
// "Calculator": an adding machine with a paper tape (legacy/CalculatorTape.h). Enter adds the typed amount;
// Home clears the tape; a click on a tape line opens a field over it where Enter changes the line's amount,
// Delete removes the line and Esc leaves it.
//
// One instance, frmCalculator, created on first use; nothing in the program opens it. Closing hides it and
// keeps the tape.
#include "legacy/CalculatorTape.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vantor {

namespace ui {
class CurrencyEdit;
}

class TfrmCalculator : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCalculator(QWidget* parent = nullptr);
    ~TfrmCalculator() override;

    // Whole lines the tape shows: with fourteen lines it shows the 3rd to the 14th.
    static constexpr int kVisibleLines = 12;

    QListWidget* ListBox1 = nullptr; // the tape
    QLabel* Label19 = nullptr;       // the total
    ui::CurrencyEdit* edtAmount = nullptr;
    ui::CurrencyEdit* edtChangeAmount = nullptr; // over the clicked line
    QLineEdit* Edit2 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Close"

    legacy::CalculatorTape Tape;

    void FormShow();
    void edtAmountEnter();
    void edtAmountReturn(); // Enter in the entry field
    void edtAmountHome();   // Home in the entry field
    // A click on the tape line `row` at `y` pixels from the tape's top.
    void ListBox1Click(int row, int y);
    void edtChangeAmountReturn();
    void edtChangeAmountDelete();
    void edtChangeAmountEscape();
    void BitBtn1Click();
    // The index of the tape's top visible line.
    int TopLine() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTape();
    void backToEntry();
};

inline TfrmCalculator* frmCalculator = nullptr;

} // namespace vantor
