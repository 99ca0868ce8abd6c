#pragma once
// A small budget book: units 00, 01 "PROPER", 03 "MARKET"; center 1011 of group "1000"; accounts 50201010
// and 50203010 (MOOE) and 50101010 (PS), all postable; 2024 appropriations of the proper's center 1011:
// 50201010 1,500.00 and 50203010 800.00.
#include "tests/support/schema/ProgramFixture.h"

namespace vantor::test {

class BudgetFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
        for (const auto& [code, name] : {std::pair{"00", "CONSOLIDATED"}, {"01", "PROPER"}, {"03", "MARKET"}})
            exec("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)", {code, name});
        exec("INSERT INTO COSTCENTER (CENTERCODE, NAME, BUDGETGROUP) VALUES ('1011', 'OFFICE OF THE MAYOR', "
             "'1000')");
        for (const auto& [code, name, cls] : {std::tuple{"50201010", "Traveling Expenses - Local", "MOOE"},
                                              {"50203010", "Office Supplies Expenses", "MOOE"},
                                              {"50101010", "Salaries and Wages - Regular", "PS"}})
            exec("INSERT INTO CHART (ACCTCODE, ACCTNAME, CLASS, LVL) VALUES (?, ?, ?, 8)", {code, name, cls});
        appropriation("10001", 2024, "1011", "50201010", "1500");
        appropriation("10001", 2024, "1011", "50203010", "800");
    }
    void appropriation(const QString& key, int year, const QString& center, const QString& code,
                       const QString& amount) {
        exec(QStringLiteral("INSERT INTO ANNUALBUDGET (FUNDCODE, YY, RESPCENTER, ACCTCODE, ORIGINAL, FINAL)"
                            " VALUES (?, %1, ?, ?, ?, ?)")
                 .arg(year),
             {key, center, code, amount, amount});
    }
};

} // namespace vantor::test
