/*
 * Checks the lookup dialog, in which a caller's query fills a grid, typing finds a row and
 * choosing it hands back a value. The caller sets the SQL, the field to search and the field to
 * return before showing the dialog, and reads the result from the same object after it closes.
 * SearchString serves both ways: it goes in as a field name and comes out as the chosen value, so
 * it must be set again before the dialog is reused. Column titles, formats and widths are worked
 * out by free functions that are also tested without a dialog.
 */
#include "core/window/Lookup.h"
#include "core/FieldCaptions.h"
#include "platform/ui/GridHelpers.h"
#include "tests/core/LoginFixture.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace vantor;
using ui::PromptKind;

namespace {

// Gives each test a connected database with five vouchers and a lookup set up for the four of fund
// 100, searching PARTICULARS and returning JEVNUM.
class LookupTest : public test::ConnectedFixture {
protected:
    void SetUp() override {
        ConnectedFixture::SetUp();
        // The tests rely on these rows by position, 0 to 3 in JEVNUM order. Row 1 begins in lower
        // case for the case-sensitive search and has a zero amount; row 2 has a negative amount
        // and an empty user ID for the empty return value.
        const struct {
            const char* jevnum;
            const char* date;
            const char* particulars;
            const char* amount;
            const char* user;
        } rows[] = {
            {"2024-001", "2024-01-15", "Payment to Alpha", "1234.50", "JUAN"},
            {"2024-002", "2024-02-01", "payment to beta", "0", "MARIA"},
            {"2024-003", "2024-02-20", "Purchase of supplies", "-50", ""},
            {"2024-004", "2024-03-05", "Payroll", "75000", "JUAN"},
        };
        for (const auto& r : rows)
            exec(QStringLiteral("INSERT INTO JEVH (JEVNUM, JEVDATE, PARTICULARS, AMOUNT, USERID, FUNDCODE) "
                                "VALUES (?, ?, ?, ?, ?, '100')"),
                 {QString::fromLatin1(r.jevnum), QString::fromLatin1(r.date),
                  QString::fromLatin1(r.particulars), QString::fromLatin1(r.amount),
                  QString::fromLatin1(r.user)});
        // Belongs to fund 200, so it must stay out of the grid; a fifth row there would mean that
        // the bound :FUND value was not applied.
        exec(QStringLiteral(
            "INSERT INTO JEVH (JEVNUM, PARTICULARS, FUNDCODE) VALUES ('2024-900', 'Other fund', "
            "'200')"));
        lookup = std::make_unique<TfrmLookup>();
        lookup->IBQuery1.setSql(
            QStringLiteral("SELECT JEVNUM, JEVDATE, PARTICULARS, AMOUNT, USERID FROM JEVH "
                           "WHERE FUNDCODE = :FUND ORDER BY JEVNUM"));
        lookup->IBQuery1.bind(QStringLiteral("FUND"), QStringLiteral("100"));
        lookup->SearchString = QStringLiteral("PARTICULARS");
        lookup->ReturnField = QStringLiteral("JEVNUM");
    }
    void TearDown() override {
        lookup.reset();
        ConnectedFixture::TearDown();
    }

    // Queues `drive` and then shows the dialog. The Rejected returned here applies when `drive`
    // leaves the dialog open; a choice made inside it gives Accepted.
    int showLookup(std::function<void(TfrmLookup&)> drive) {
        prompts.answerModal([&](QDialog&) {
            drive(*lookup);
            return int(QDialog::Rejected);
        });
        return ui::prompts().exec(*lookup);
    }
    // Returns the text as the grid shows it, formatted. The model's columns go by their captions,
    // so the field name is turned into its caption before the column is looked up.
    static QString cell(const TfrmLookup& l, int row, const QString& field) {
        const QAbstractItemModel* m = l.DBGrid1->model();
        return m->index(row, ui::columnNamed(m, FieldCaption(field))).data().toString();
    }

    std::unique_ptr<TfrmLookup> lookup;
};

TEST_F(LookupTest, ShowsTheCallersRowsAndEndsItsTransaction) {
    showLookup([](TfrmLookup& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Lookup Form"));
        EXPECT_EQ(l.DBGrid1->model()->rowCount(), 4); // the bound fund only
        EXPECT_EQ(ui::currentRow(l.DBGrid1), 0);
        // The transaction is over while the dialog is still open, so a user who leaves the lookup
        // standing does not hold one; the rows remain readable without it.
        EXPECT_FALSE(l.IBTransaction1.active());
        EXPECT_TRUE(l.Label1->text().isEmpty());
        EXPECT_TRUE(l.BitBtn1->isDefault());
        EXPECT_EQ(l.focusWidget(), l.DBGrid1);
    });
}

TEST_F(LookupTest, TypingMovesToTheFirstRowBeginningWithTheTextCaseSensitive) {
    showLookup([](TfrmLookup& l) {
        // The position in the row set is read here, apart from the grid's own current row, which
        // is compared once below to show that the two move together.
        const auto row = [&] { return l.rows().currentRow(); };
        QTest::keyClicks(l.DBGrid1, QStringLiteral("Pu"));
        EXPECT_EQ(l.Label1->text(), QStringLiteral("Pu"));
        EXPECT_EQ(row(), 2);
        EXPECT_EQ(ui::currentRow(l.DBGrid1), 2); // the grid follows

        QTest::keyClick(l.DBGrid1, Qt::Key_Backspace); // "P": shorter, no move
        EXPECT_EQ(l.Label1->text(), QStringLiteral("P"));
        EXPECT_EQ(row(), 2);

        // Adds to the "P" that is left, giving "Pay". The current row is 2 and the match is row 0,
        // so the search also finds rows above the current one.
        QTest::keyClicks(l.DBGrid1, QStringLiteral("ay"));
        EXPECT_EQ(row(), 0); // "Pay": "Payment to Alpha", not "payment to beta"
        QTest::keyClicks(l.DBGrid1, QStringLiteral("r"));
        EXPECT_EQ(row(), 3); // "Payr"
        QTest::keyClicks(l.DBGrid1, QStringLiteral("x"));
        EXPECT_EQ(row(), 3); // "Payrx" matches nothing: the row stays
        EXPECT_EQ(l.typedSoFar(), QStringLiteral("Payrx"));

        // "Payrx" has five letters, so the last two of the seven presses meet an empty text.
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(l.DBGrid1, Qt::Key_Backspace); // past empty: stays empty
        EXPECT_TRUE(l.Label1->text().isEmpty());
        // In lower case the same letters find row 1, "payment to beta", and pass over "Payment to
        // Alpha" in row 0.
        QTest::keyClicks(l.DBGrid1, QStringLiteral("pay"));
        EXPECT_EQ(row(), 1);
    });
}

TEST_F(LookupTest, OkReturnsTheChosenRowsValueAndKeepsTheRowReadable) {
    lookup->ExtendedField = QStringLiteral("USERID");
    const int result = showLookup([](TfrmLookup& l) {
        // "Payr" leads to row 3, so the values expected below are those of voucher 2024-004.
        QTest::keyClicks(l.DBGrid1, QStringLiteral("Payr"));
        l.BitBtn1->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(lookup->SearchString, QStringLiteral("2024-004"));
    EXPECT_EQ(lookup->ExtendedString, QStringLiteral("JUAN"));
    // Fields other than the two returned can still be read from the chosen row after the dialog
    // has closed. A field the query does not have gives an empty string instead of an error.
    EXPECT_EQ(lookup->currentString(QStringLiteral("PARTICULARS")), QStringLiteral("Payroll"));
    EXPECT_EQ(lookup->currentValue(QStringLiteral("AMOUNT")).value<Currency>(), Currency::fromPesos(75000));
    EXPECT_TRUE(lookup->currentString(QStringLiteral("NOSUCHFIELD")).isEmpty());
}

TEST_F(LookupTest, AnEmptyReturnValueCancelsThroughOkButNotThroughADoubleClick) {
    // "Pu" chooses row 2, whose USERID is empty. OK treats an empty value as nothing chosen and
    // rejects, while a double click accepts the row; SearchString ends up empty in both cases, so
    // a caller has to look at the dialog's result to tell them apart.
    lookup->ReturnField = QStringLiteral("USERID");
    const auto choosePurchase = [](TfrmLookup& l) { QTest::keyClicks(l.DBGrid1, QStringLiteral("Pu")); };

    EXPECT_EQ(showLookup([&](TfrmLookup& l) {
                  choosePurchase(l);
                  l.BitBtn1->click();
              }),
              QDialog::Rejected);
    EXPECT_TRUE(lookup->SearchString.isEmpty());

    // The first showing replaced the field name with the returned value, so it is set again before
    // the search can work.
    lookup->SearchString = QStringLiteral("PARTICULARS");
    EXPECT_EQ(showLookup([&](TfrmLookup& l) {
                  choosePurchase(l);
                  // visualRect() gives a position inside the grid's viewport, so the mouse events
                  // go to the viewport and not to the grid itself.
                  const QPoint at = l.DBGrid1->visualRect(l.DBGrid1->model()->index(2, 0)).center();
                  QTest::mouseClick(l.DBGrid1->viewport(), Qt::LeftButton, {}, at);
                  QTest::mouseDClick(l.DBGrid1->viewport(), Qt::LeftButton, {}, at);
              }),
              QDialog::Accepted);
    EXPECT_TRUE(lookup->SearchString.isEmpty());
}

TEST_F(LookupTest, EnterChoosesAndEscapeCancels) {
    EXPECT_EQ(showLookup([](TfrmLookup& l) {
                  // "Pay" stops at row 0, so Enter returns 2024-001.
                  QTest::keyClicks(l.DBGrid1, QStringLiteral("Pay"));
                  QTest::keyClick(l.DBGrid1, Qt::Key_Return);
              }),
              QDialog::Accepted);
    EXPECT_EQ(lookup->SearchString, QStringLiteral("2024-001"));

    lookup->SearchString = QStringLiteral("PARTICULARS");
    EXPECT_EQ(showLookup([](TfrmLookup& l) { QTest::keyClick(l.DBGrid1, Qt::Key_Escape); }),
              QDialog::Rejected);
}

TEST_F(LookupTest, ColumnsShowTheLookupFormatsAndWidths) {
    showLookup([](TfrmLookup& l) {
        EXPECT_EQ(cell(l, 0, QStringLiteral("JEVDATE")), QStringLiteral("01/15/2024"));
        EXPECT_EQ(cell(l, 0, QStringLiteral("AMOUNT")), QStringLiteral("1,234.50"));
        EXPECT_EQ(cell(l, 1, QStringLiteral("AMOUNT")), QString()); // zero shows blank
        EXPECT_EQ(cell(l, 2, QStringLiteral("AMOUNT")), QStringLiteral("-50.00"));

        const QAbstractItemModel* m = l.DBGrid1->model();
        const auto width = [&](const char* name) {
            return l.DBGrid1->columnWidth(ui::columnNamed(m, FieldCaption(QString::fromLatin1(name))));
        };
        EXPECT_EQ(width("PARTICULARS"), 400); // 500, cut to 400
        EXPECT_EQ(width("JEVNUM"), 150);
        EXPECT_EQ(width("USERID"), 80);
        QList<int> widths;
        for (int c = 0; c < m->columnCount(); ++c)
            widths << l.DBGrid1->columnWidth(c);
        // The grid is made as wide as its columns need, using the widths after the cut to 400.
        EXPECT_EQ(l.DBGrid1->width(), LookupGridWidth(widths));
    });
}

TEST(LookupColumns, EveryColumnIsTitledInWords) {
    // Names are split at capitals, underscores and digits, and known short forms are written out:
    // "DAcctCode" becomes "D Account Code" and "PO_DATE" becomes "PO Date". Names in one run of
    // capitals, such as SUBACCTCODE, get their titles too, and "particulars" shows that lower case
    // is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"JEVNUM", "JEV No."},
        {"ACCTNAME", "Account Name"},
        {"SUBACCTCODE", "Sub Code"},
        {"EconUnit", "Economic Unit"},
        {"EndDebit", "End Debit"},
        {"DAcctCode", "D Account Code"},
        {"TransCount", "Trans Count"},
        {"PO_DATE", "PO Date"},
        {"Sub2", "Sub 2"},
        {"StationTimeStamp", "Station Time Stamp"},
        {"particulars", "Particulars"},
        {"DueTo", "Due To"},
    };
    for (const auto& [field, title] : cases)
        EXPECT_EQ(FieldCaption(QLatin1String(field)), QLatin1String(title)) << field;
    data::MemTable t;
    t.addField(QStringLiteral("RCACODE"), data::FieldType::Text);
    t.addField(QStringLiteral("JEVDATE"), data::FieldType::Date);
    // The second argument supplies a width for a field's index; a constant does here, as just the
    // titles are checked.
    const auto columns = LookupColumns(t.fields(), [](int) { return 60; });
    EXPECT_EQ(columns.at(0).title, QStringLiteral("Account Code"));
    EXPECT_EQ(columns.at(1).title, QStringLiteral("Date"));
}

TEST(LookupColumns, FormatsAndWidthsFollowTheFieldNames) {
    data::MemTable t;
    t.addField(QStringLiteral("TRANDATE"), data::FieldType::Date);
    t.addField(QStringLiteral("DEBIT"), data::FieldType::Currency);
    t.addField(QStringLiteral("CREDIT"), data::FieldType::Currency);
    // Has the same type as DEBIT and CREDIT but gets no format, which shows that the amount format
    // follows the field's name and not its type.
    t.addField(QStringLiteral("AMOUNTX"), data::FieldType::Currency);
    t.addField(QStringLiteral("particulars"), data::FieldType::Text);
    t.addField(QStringLiteral("PAYEE"), data::FieldType::Text);
    t.addField(QStringLiteral("NAME"), data::FieldType::Text);
    t.addField(QStringLiteral("CODE"), data::FieldType::Text);
    // Index 6 is NAME, whose 650 is cut to 400. The fields particulars and PAYEE come out at 400
    // although 60 is passed for them, so their width follows from their names; the others keep
    // their 60.
    const auto columns = LookupColumns(t.fields(), [](int field) { return field == 6 ? 650 : 60; });
    ASSERT_EQ(columns.size(), 8);
    // The three sections are for positive, negative and zero amounts. The last is a single space,
    // so zero shows as blank.
    const QString amount = QStringLiteral(",0.00;-0.00; ");
    const struct {
        QString format;
        int width;
    } expected[] = {{QStringLiteral("mm/dd/yyyy"), 60},
                    {amount, 60},
                    {amount, 60},
                    {QString(), 60},
                    {QString(), 400},
                    {QString(), 400},
                    {QString(), 400},
                    {QString(), 60}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(columns[i].format, expected[i].format) << columns[i].field.toStdString();
        EXPECT_EQ(columns[i].width, expected[i].width) << columns[i].field.toStdString();
    }
    // The three columns add up to 630 and the grid to 665. One column of 50 and no column at all
    // both give 175, the least width the grid takes.
    EXPECT_EQ(LookupGridWidth({150, 400, 80}), 9 + 630 + 3 + 23);
    EXPECT_EQ(LookupGridWidth({50}), 175);
    EXPECT_EQ(LookupGridWidth({}), 175);
}

TEST_F(LookupTest, AFailingQueryShowsTheErrorAndAnEmptyGrid) {
    // The query fails when the dialog is shown, not here. The dialog still opens, with no rows,
    // and OK then rejects because there is no row to return.
    lookup->IBQuery1.setSql(QStringLiteral("SELECT NOSUCHCOLUMN FROM JEVH"));
    const int result = showLookup([](TfrmLookup& l) {
        EXPECT_EQ(l.DBGrid1->model()->rowCount(), 0);
        l.BitBtn1->click(); // nothing to return
    });
    EXPECT_EQ(result, QDialog::Rejected);
    ASSERT_EQ(prompts.texts(PromptKind::Error).size(), 1);
    EXPECT_TRUE(prompts.texts(PromptKind::Error)[0].contains(QStringLiteral("NOSUCHCOLUMN")));
    // A failed query must end its transaction just as a successful one does.
    EXPECT_FALSE(lookup->IBTransaction1.active());
}

} // namespace
