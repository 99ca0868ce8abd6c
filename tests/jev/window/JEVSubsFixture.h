#pragma once
// The fixture of the line subsidiary dialog and the advance picker: the program's fixture, connected as
// SYSDBA with the General Fund current, and a small book: the economic unit "PROPER" ("01"), accounts, the
// subsidiaries of fund "100", a level-2 subsidiary, centers, and helpers that post approved vouchers.
#include "jev/JEVRecord.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QDate>
#include <QVariantList>
#include <string>
#include <vector>

namespace vantor::test {

inline Currency pesos(int64_t p) {
    return Currency::fromPesos(p);
}
inline Currency centavos(int64_t c) {
    return Currency::fromCentavos(c);
}
// Texts as the failure messages print them readably.
using Texts = std::vector<std::string>;
inline Texts texts(const QStringList& list) {
    Texts out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

class JEVSubsFixture : public ProgramFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // One statement with its values bound by position (QDate, Currency, text), in a transaction of its own.
    void exec(const QString& sql, const QVariantList& values = {});
    // The first column of a one-row select, as text.
    QString scalar(const QString& sql, const QVariantList& values = {});

    void addAccount(const QString& code, const QString& name, const QString& cls = {});
    void addSubsidiary(const QString& acctCode, const QString& subCode, const QString& name,
                       const QString& unit = QStringLiteral("01"),
                       const QString& fund = QStringLiteral("100"));
    void addLevel2(const QString& acctCode, const QString& subCode, const QString& sub2Code,
                   const QString& name, const QString& unit = QStringLiteral("01"));
    void addCenter(const QString& code, const QString& name, const QString& budgetGroup);
    // An approved voucher of the General Fund (unit "01"), with the advance it settles (or none).
    void addVoucher(const QString& number, const QDate& date, const QString& advanceJEV = {},
                    const QString& fund = QStringLiteral("100"), const QString& unit = QStringLiteral("01"));
    void addPosting(const QString& number, const QString& acctCode, const QString& subCode, Currency debit,
                    Currency credit, const QString& advanceJEVNum = {});
    void addLevel2Posting(const QString& number, int line, const QString& acctCode, const QString& subCode,
                          const QString& sub2Code, Currency debit, Currency credit);

    // A line of `record` on an account, current and posted.
    void addLine(JEVRecord& record, const QString& acctCode, const QString& name);
    // A saved subsidiary row of the record's current line.
    void addSavedSub(JEVRecord& record, const QString& subCode, const QString& name, Currency debit,
                     Currency credit, const QString& advance = {});

    // The standard book of these tests.
    void book();
};

} // namespace vantor::test
