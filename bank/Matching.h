#pragma once
// The automatic matching of a month's bank lines with its book lines, as a pure function of the two lists.
//
// 1. Each voucher line of the month (not a carried check) with a check number takes the first bank line in
//    statement order bearing that number, matched or not and whatever the amounts.
// 2. Then, book lines in (date, JEV number) order, each still open: one with a check number takes the first
//    unmatched bank line with that number; one without takes the first unmatched bank line whose credit
//    equals its debit (a debit above zero) or whose debit equals its credit (a credit above zero).
// 3. Each unmatched bank credit above zero takes the first open book line, in (date, JEV number) order,
//    whose debit equals it, with or without a check number.
//
// Amounts compare exactly, and a zero amount never matches. A book line may carry several checks (a voucher
// with several check-data rows): any of them matches.
#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantor::bank {

struct MatchBankLine {
    QString CheckNum;
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
};

struct MatchBookLine {
    QDate Date;
    QString JEVNum;
    QStringList CheckNums; // trimmed, none empty
    std::optional<Currency> Debit;
    std::optional<Currency> Credit;
    bool Carried = false; // a check carried as outstanding from the month before
};

struct MatchMarks {
    QList<int> BookToBank;   // per book line: the index of its bank line, or -1
    QList<bool> BankMatched; // per bank line
    QList<int> Pass;         // per book line: the pass (1 to 3) that matched it, 0 when open
};

MatchMarks MatchLines(const QList<MatchBankLine>& bank, const QList<MatchBookLine>& book);

// The book lines' order of the second and third passes (and of the book grid): by date, then JEV number,
// the list's order kept between equals.
QList<int> BookOrder(const QList<MatchBookLine>& book);

} // namespace vantor::bank
