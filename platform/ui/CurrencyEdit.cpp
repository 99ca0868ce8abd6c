#include "platform/ui/CurrencyEdit.h"

#include "platform/data/DisplayFormat.h"

#include <QKeyEvent>
#include <QValidator>

namespace vantor::ui {
namespace {

// The characters an amount is typed with: digits, one ".", one "-", thousands separators, one pair of
// parentheses. Whether the whole reads as an amount is decided when the text is read, so that half-typed
// amounts ("(", "-") are allowed on the way.
class AmountCharsValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override {
        int points = 0, minus = 0, open = 0, close = 0;
        for (QChar c : input) {
            if (c.unicode() >= '0' && c.unicode() <= '9') continue;
            if (c == QLatin1Char(',')) continue;
            if (c == QLatin1Char('.'))
                ++points;
            else if (c == QLatin1Char('-'))
                ++minus;
            else if (c == QLatin1Char('('))
                ++open;
            else if (c == QLatin1Char(')'))
                ++close;
            else
                return Invalid;
        }
        return points > 1 || minus > 1 || open > 1 || close > 1 ? Invalid : Acceptable;
    }
};

// The amount a text reads as: empty is zero; nullopt when it is no amount (or out of the currency's range).
std::optional<Currency> readAmount(const QString& text) {
    if (text.trimmed().isEmpty()) return Currency();
    try {
        return Currency::parse(text);
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

} // namespace

CurrencyEdit::CurrencyEdit(QWidget* parent) : QLineEdit(parent), displayFormat_(data::kAmountParensFormat) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new AmountCharsValidator(this));
    connect(this, &QLineEdit::textChanged, this, &CurrencyEdit::onTextChanged);
    showValue();
}

void CurrencyEdit::setValue(Currency value) {
    store(value);
    showValue();
}

void CurrencyEdit::setDisplayFormat(const QString& pattern) {
    displayFormat_ = pattern;
    showValue();
}

void CurrencyEdit::focusInEvent(QFocusEvent* e) {
    beginEditing();
    QLineEdit::focusInEvent(e); // after the text changed, so a Tab into the edit still selects it all
}

void CurrencyEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    settle();
    editing_ = false;
    showValue();
}

void CurrencyEdit::keyPressEvent(QKeyEvent* e) {
    // Keys that arrive without the focus having arrived first (sent to the edit directly) start editing the
    // way a Tab into the edit would: plain text, all selected, so typing replaces it.
    if (!editing_ && !e->text().isEmpty()) {
        beginEditing();
        selectAll();
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) settle();
    QLineEdit::keyPressEvent(e);
}

void CurrencyEdit::beginEditing() {
    if (editing_) return;
    editing_ = true;
    showValue();
}

void CurrencyEdit::onTextChanged(const QString& text) {
    if (updating_) return;
    if (auto v = readAmount(text)) store(*v);
    // Text set by code rather than typed: show it the way the edit shows amounts.
    if (!editing_) showValue();
}

void CurrencyEdit::settle() {
    if (auto v = readAmount(text())) {
        store(*v);
    } else {
        showValue(); // no amount: the last one read stays, and shows again
    }
}

void CurrencyEdit::showValue() {
    const QString text = editing_ ? value_.toPlainString() : data::formatNumber(displayFormat_, value_);
    if (text == this->text()) return;
    updating_ = true;
    setText(text);
    updating_ = false;
}

void CurrencyEdit::store(Currency v) {
    if (v == value_) return;
    value_ = v;
    emit valueChanged(v);
}

} // namespace vantor::ui
