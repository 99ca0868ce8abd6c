#pragma once
// The amount edit: a line edit that holds a Currency.
//
// Without the focus it shows the amount after its display pattern (",0.00;(,0.00)" unless set otherwise:
// "1,234.50", "(5.00)"). With the focus it shows the plain number ("1234.5", "-5") for editing. Typing
// accepts digits, one ".", one "-", "," as a thousands separator and one "(" and ")", and refuses every other
// character; a paste with other characters is refused whole. The text is read with Currency::parse as the
// user types:
// "(1,000)" is -1000, an empty text is zero. The value keeps all four decimals of the currency; the display
// rounds to the pattern, and rounding the value to centavos is the caller's business (value().rounded(2)).
//
// Leaving the edit or pressing Enter settles the text: a text that does not read as an amount (only "-", or
// "(5" without its closing parenthesis) falls back to the last amount it read, which the edit shows again.
// Enter then goes on to the dialog, so its default button sees the settled value. valueChanged is emitted
// whenever the value changes, by typing or by setValue.
#include "platform/db/Currency.h"

#include <QLineEdit>

namespace vantor::ui {

class CurrencyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CurrencyEdit(QWidget* parent = nullptr);

    Currency value() const { return value_; }
    void setValue(Currency value);

    // The display format (platform/data/DisplayFormat.h) used while the edit has no focus.
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& pattern);

signals:
    void valueChanged(vantor::Currency value);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void beginEditing();
    void onTextChanged(const QString& text);
    // Reads the text (falling back to the last amount) and shows the value as the focus state wants.
    void settle();
    void showValue();
    void store(Currency v);

    Currency value_;
    QString displayFormat_;
    bool editing_ = false;  // showing the plain number for the user to edit
    bool updating_ = false; // the edit is rewriting its own text
};

} // namespace vantor::ui
