/*
 * Drives the real reconciliation window through its widgets and reads the results back from its
 * grids and record sets. A test calls open() first, since the other helpers use the window held in
 * w, and then chooses a fund before an account's month can be opened. The helpers build on each
 * other: openMarchAndSave() goes through openMonth(), which goes through chooseFund() and
 * doubleClick(). Failed checks inside a helper end that helper but not the test that called it.
 */
#pragma once
// The bank reconciliation window over the bank book of BankFixture, with the steps a user takes: choose a
// fund, open an account's month, type the beginning balance, paste, save.
#include "bank/window/BankStatement.h"
#include "core/Funds.h"
#include "jev/window/JEV.h"
#include "platform/data/TableModel.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/GridHelpers.h"
#include "platform/ui/MonthList.h"
#include "platform/ui/UnsavedChanges.h"
#include "platform/ui/YearList.h"
#include "tests/bank/BankFixture.h"
#include "tests/support/gui/GridTyping.h"
#include "tests/support/gui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace vantor::test {

class BankWindowFixture : public BankFixture {
protected:
    void SetUp() override {
        BankFixture::SetUp();
        // Settings and current fund are put in place before open() constructs a window.
        ini().writeInteger("SETTINGS", "STARTYEAR", 2020);
        MakeFundCurrent(kSpecialEducationFund);
    }
    void TearDown() override {
        // The windows go before the base fixture is torn down, as they work on its database.
        // Deleting frmJEV is harmless when no voucher was opened, because the pointer is then
        // null.
        w.reset();
        delete frmJEV;
        BankFixture::TearDown();
    }
    void open() {
        // On a second call the new window is constructed before the old one is destroyed.
        w = std::make_unique<TfrmBankStatement>();
        w->show();
        QCoreApplication::processEvents();
    }
    void chooseFund(const QString& text) {
        const int i = w->cbFund->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        w->cbFund->setCurrentIndex(i);
        // setCurrentIndex alone does not send activated, the signal for a user's choice.
        emit w->cbFund->activated(i);
    }
    // The order is that of the records, which openMonth() uses as the grid's row number.
    QStringList accounts() const {
        QStringList out;
        for (int r = 0; r < w->B.recordCount(); ++r)
            out << w->B.record(r).asString("Code");
        return out;
    }
    void doubleClick(QTableView* grid, int row) {
        // Pending events are handled and the row is scrolled into view first; otherwise visualRect
        // could give a point outside the viewport and the click would miss.
        QCoreApplication::processEvents();
        const QModelIndex index = grid->model()->index(row, 1);
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Opens an account's month from the list page.
    void openMonth(const QString& fund, const QString& account, int year, int month) {
        chooseFund(fund);
        w->ListBox11->selectYear(year);
        // Callers give the month as 1 to 12, the list counts from 0: March is 3 here and index 2
        // there.
        w->ListBox12->selectIndex(month - 1);
        const int row = accounts().indexOf(account);
        // An account that is not listed gives -1 and stops here, before a click on no row.
        ASSERT_GE(row, 0);
        doubleClick(w->DBGrid4, row);
    }
    void typeBeginning(const QString& amount) {
        w->edtBankBeginning->setFocus();
        w->edtBankBeginning->selectAll();
        QTest::keyClicks(w->edtBankBeginning, amount);
        // Tab leaves the field, as a user would to finish the entry.
        QTest::keyClick(w->edtBankBeginning, Qt::Key_Tab);
    }
    void paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        w->Paste1->trigger();
    }
    QString cell(QTableView* grid, int row, const QString& title) const {
        // Takes the column's title as shown, whereas bookColumn() and bankColumn() take field
        // names.
        const int c = ui::columnNamed(grid->model(), title);
        return grid->model()->index(row, c).data().toString();
    }
    QColor textColor(QTableView* grid, int row) const {
        // Without a colour from the model the result is an invalid QColor, which tests can check
        // with isValid().
        return grid->model()->index(row, 1).data(Qt::ForegroundRole).value<QColor>();
    }
    QStringList bookColumn(const QString& field) const {
        QStringList out;
        for (int r = 0; r < w->J.recordCount(); ++r)
            out << w->J.record(r).asString(field);
        return out;
    }
    QStringList bankColumn(const QString& field) const {
        QStringList out;
        for (int r = 0; r < w->T.recordCount(); ++r)
            out << w->T.record(r).asString(field);
        return out;
    }
    // Checks no outcome of the save, so tests in which the save must fail can use it too.
    void openMarchAndSave() {
        openMonth("GENERAL FUND PROPER", "001", 2024, 3);
        typeBeginning("12000");
        paste(marchPaste());
        QTest::mouseClick(w->Button8, Qt::LeftButton);
    }

    // Null until open() is called.
    std::unique_ptr<TfrmBankStatement> w;
};

} // namespace vantor::test
