// The first voucher of a new installation, keyed from the keyboard alone: on the database the run command
// makes, with nothing set up but the chart accounts the voucher uses, a General Fund voucher with a
// responsibility center is keyed and saved.
#include "core/DataModule.h"
#include "core/DefaultDatabase.h"
#include "core/LoginSteps.h"
#include "core/SharedState.h"
#include "jev/window/JEV.h"
#include "jev/window/RespCenter.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempDir.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantor;

namespace {

class JEVFirstVoucherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ini::IniFile::setProgramIniPath(dir.file(QStringLiteral("vantor.ini")));
        InitDefaultDatabase();
        module = std::make_unique<TDataModule1>();
        DataModule1 = module.get();
        ASSERT_TRUE(LoginToDatabase(*module, QStringLiteral("sysdba"), QString()).connected);
    }
    void TearDown() override {
        delete frmJEV;
        delete dlgRespCenter;
        module.reset();
        DataModule1 = nullptr;
        ini::IniFile::setProgramIniPath({});
    }

    void exec(const QString& sql) {
        db::Work work(module->IBDatabase1);
        db::Query q(module->IBDatabase1, work.tr());
        q.setSql(sql);
        q.exec();
        work.commit();
    }
    QStringList rows(const QString& sql) {
        db::Work work(module->IBDatabase1, db::Transaction::Mode::ReadOnly);
        db::Query q(module->IBDatabase1, work.tr());
        q.setSql(sql);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList cols;
            for (int c = 0; c < q.fieldCount(); ++c)
                cols << q.field(c).asString().trimmed();
            out << cols.join(QLatin1Char('|'));
        }
        work.commit();
        return out;
    }

    // Keys go where the focus is, as they do for the user.
    static QWidget* focus() {
        QCoreApplication::processEvents();
        return QApplication::focusWidget();
    }
    static QWidget* target() {
        QWidget* f = focus();
        if (f || !frmJEV) return f;
        // A dialog closed just before leaves the voucher window to be activated again, as the desktop does.
        frmJEV->activateWindow();
        (void)QTest::qWaitForWindowActive(frmJEV); // a headless desktop may not report it; focus is read below
        f = focus();
        if (!f) f = frmJEV->focusWidget();
        return f ? f : frmJEV;
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(target(), k, mods); }
    static void type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClicks(target(), QString(c));
    }
    // Tab (or Shift+Tab) until `target` has the focus.
    static bool tabTo(QWidget* target, bool back = false) {
        for (int i = 0; i < 30 && focus() != target; ++i)
            key(Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        return focus() == target;
    }

    test::TempDir dir;
    ui::ScriptedPrompts prompts;
    std::unique_ptr<TDataModule1> module;
};

} // namespace

TEST_F(JEVFirstVoucherTest, AGeneralFundVoucherWithACenterIsKeyedAndSavedFromTheKeyboard) {
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, RCREQUIRED, LVL) VALUES "
                        "('10101010', 'Cash in Local Treasury', 'D', '', 8)"));
    exec(QStringLiteral("INSERT INTO CHART (ACCTCODE, ACCTNAME, DC, RCREQUIRED, LVL) VALUES "
                        "('50203010', 'Office Supplies Expenses', 'D', 'Y', 8)"));

    ShowJEV(); // as the main window's "JEV" button does: the real line dialogs
    TfrmJEV& w = *frmJEV;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    key(Qt::Key_Insert); // Add
    ASSERT_EQ(w.PageControl1->currentWidget(), w.tsRecord);
    ASSERT_EQ(focus(), static_cast<QWidget*>(w.edtJEVNum)); // a blank number is generated at save

    // The economic unit: the new database has the proper ("PROPER").
    ASSERT_TRUE(tabTo(w.cbEconUnit));
    key(Qt::Key_Down);
    EXPECT_EQ(w.cbEconUnit->currentText(), QStringLiteral("PROPER"));
    ASSERT_TRUE(tabTo(w.dpJEVDate, true));
    key(Qt::Key_Return); // on to the lines
    ASSERT_EQ(focus(), static_cast<QWidget*>(w.DBGrid2));

    // The expense with its responsibility center: the center's dialog takes the line's amount with Enter.
    prompts.answerModal([](QDialog& d) {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Return);
        return int(QDialog::Rejected);
    });
    type(QStringLiteral("0101"));
    key(Qt::Key_Return);
    type(QStringLiteral("50203010"));
    key(Qt::Key_Return);
    type(QStringLiteral("1500.50"));
    key(Qt::Key_Return);
    key(Qt::Key_Return); // no credit: a new line
    type(QStringLiteral("10101010"));
    key(Qt::Key_Return);
    key(Qt::Key_Return); // no debit
    type(QStringLiteral("1500.50"));
    key(Qt::Key_Return);
    EXPECT_EQ(w.DBText1->text(), QStringLiteral("1,500.50"));
    EXPECT_EQ(w.DBText2->text(), QStringLiteral("1,500.50"));

    key(Qt::Key_F12); // Save
    EXPECT_TRUE(prompts.texts(ui::PromptKind::Error).isEmpty())
        << prompts.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.tsGrid);
    const QString number = QStringLiteral("100-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM")) +
                           QStringLiteral("-00001");
    EXPECT_EQ(rows(QStringLiteral("SELECT JEVNUM, FUNDCODE, ECONUNIT, AMOUNT FROM JEVH")),
              QStringList{number + QStringLiteral("|100|01|1500.50")});
    EXPECT_EQ(
        rows(QStringLiteral("SELECT LINENUM, RESPCENTER, ACCTCODE, DEBIT, CREDIT FROM JEVD ORDER BY 1")),
        (QStringList{QStringLiteral("1|0101|50203010|1500.50|0.00"),
                     QStringLiteral("2||10101010|0.00|1500.50")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT LINENUM, ACCTCODE, CENTERCODE, DEBIT FROM JEVCC")),
              QStringList{QStringLiteral("1|50203010|0101|1500.50")});
}
