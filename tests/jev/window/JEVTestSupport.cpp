/*
 * Builds the database-backed surroundings the voucher tests run in and fills them through plain
 * SQL. SetUp goes from the INI file to a fresh database, the connected data module and the shared
 * globals, and TearDown undoes this with the windows first and the module after them. The add
 * helpers pass through exec, which commits one statement at a time, so their rows can be read by
 * the transactions that other code opens later.
 */
#include "tests/jev/window/JEVTestSupport.h"

#include "core/SharedState.h"
#include "core/window/Lookup.h"
#include "core/window/TrustFund.h"
#include "jev/JEVLineDialogs.h"
#include "jev/window/JEV.h"
#include "jev/window/LookupTemplates.h"
#include "jev/window/TemplateMgmt.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "tests/support/schema/TestDatabase.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace vantor::test {

void JEVTest::SetUp() {
    ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
    const QString path = freshDatabase(dir);
    // The connection below is given a login but no path; the fresh database's path is left in the
    // program INI before the module is made.
    ini::IniFile::program().writeString(QStringLiteral("DATABASE"), QStringLiteral("dbname"), path);
    module = std::make_unique<TDataModule1>();
    DataModule1 = module.get();
    module->IBDatabase1.setLogin(QStringLiteral("SYSDBA"), QString());
    module->IBDatabase1.connect();
    CurrentUserID = QStringLiteral("SYSDBA");
    CurrentFundCode = QStringLiteral("100");
    CurrentFundName = QStringLiteral("GENERAL FUND");
    SubsidiaryTable = QStringLiteral("CHARTSUB100");
    // These globals outlive a single test, so each test starts them from a known value rather than
    // from what the last one left.
    ControlMode.clear();
    EditLockDate = QDate();
}

void JEVTest::TearDown() {
    // Deleting a null pointer does nothing, so a window that was never opened needs no check.
    delete frmJEV;
    delete frmLookup;
    delete frmLookupTemplates;
    delete dlgTemplateMgmt;
    delete dlgTrustFund;
    module.reset();
    DataModule1 = nullptr;
    ini::IniFile::setProgramIniPath({});
}

void JEVTest::exec(const QString& sql, const QVariantList& values) {
    db::Work work(db());
    db::Query q(db(), work.tr());
    q.setSql(sql);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // Dates are bound as dates and other values as their text, which leaves it to the server
        // to convert the text to the column's type.
        if (v.isNull())
            q.bindNull(i);
        else if (v.metaType().id() == QMetaType::QDate)
            q.bind(i, v.toDate());
        else
            q.bind(i, v.toString());
    }
    q.exec();
    work.commit();
}

void JEVTest::execAsOldData(const QString& sql) {
    const auto triggers = [this](const char* state) {
        for (const char* trigger : {"JEVH_JEVNUM_KEY", "TMPJEVH_JEVNUM_KEY"})
            exec(QStringLiteral("ALTER TRIGGER %1 %2").arg(QLatin1String(trigger), QLatin1String(state)));
    };
    // Each ALTER TRIGGER is committed by exec before the next statement starts, so sql already
    // runs with both triggers off.
    triggers("INACTIVE");
    exec(sql);
    triggers("ACTIVE");
}

void JEVTest::addAccount(const QString& code, const QString& name, const QString& rcRequired) {
    // The level is fixed at 8; a test that needs a group account changes LVL with an UPDATE
    // afterwards.
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, RCREQUIRED, LVL) VALUES (?, ?, ?, 8)"),
         {code, name, rcRequired});
}

void JEVTest::addSubsidiary(const QString& table, const QString& acctCode, const QString& subCode,
                            const QString& name, const QString& econUnit) {
    // A table name can't be a bound value, so it is put into the text. ECONUNIT is named only when
    // a unit is given, because a trust fund's table may lack that column.
    if (econUnit.isEmpty())
        exec(QStringLiteral("INSERT INTO %1 (ACCTCODE, SUBACCTCODE, ACCTNAME) VALUES (?, ?, ?)").arg(table),
             {acctCode, subCode, name});
    else
        exec(QStringLiteral("INSERT INTO %1 (ACCTCODE, SUBACCTCODE, ACCTNAME, ECONUNIT) VALUES (?, ?, ?, ?)")
                 .arg(table),
             {acctCode, subCode, name, econUnit});
}

void JEVTest::addEconUnit(const QString& code, const QString& name) {
    exec(QStringLiteral("INSERT INTO ECONUNITS (CODE, NAME) VALUES (?, ?)"), {code, name});
}

void JEVTest::addVoucher(const QString& number, const QDate& date, const QString& type, const QString& fund) {
    // Writes the header alone, without lines in JEVD.
    exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, JEVTYPE, FUNDCODE, PARTICULARS, USERID)"
                        " VALUES (?, ?, ?, ?, ?, 'CLERK')"),
         {number, date, type, fund, QStringLiteral("Particulars of ") + number});
}

TfrmJEV& showJEVWithoutLineDialogs() {
    ShowJEV();
    // Has to follow ShowJEV, which provides the window that frmJEV points to.
    frmJEV->setLineDialogs(std::make_unique<JEVLineDialogs>());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frmJEV));
    return *frmJEV;
}

void enterCell(TfrmJEV& w, int column, const QString& text) {
    // The row is the table's current record, so a caller moves Tmp first to type into another
    // line.
    typeCell(w.DBGrid2, w.Tmp.currentRow(), column, text);
}

} // namespace vantor::test
