#pragma once
// The line subsidiary dialog: one line of the voucher being edited, broken down on its "Subsidiaries" page
// into the subsidiaries of the fund's subsidiary chart (a level-2 panel opens over it for a subsidiary with
// level-2 subsidiaries), or on its "Cost Centers" page into responsibility centers with their
// obligation-request numbers. The opener shows one page at a time. One long-lived instance, `frmJEVSubs`,
// created at start-up.
//
//     JEVSubsVoucher v{CurrentFundCode, cbEconUnit->currentText(), date, edtAdvanceJEVNum->text()};
//     if (frmJEVSubs->Execute(JEVSubsPage::Subsidiaries, voucher, v) == QDialog::Accepted)
//         edtAdvanceJEVNum->setText(v.AdvanceJEVNum);     // and frmJEVSubs->BankSubs for the next check
//
// The dialog works on copies of the line's rows (JEVSubsLogic does the work) and writes them back on OK;
// Cancel or Esc leaves the line untouched. It writes nothing to the database.
#include "jev/JEVLookup.h"
#include "jev/JEVSubsLogic.h"
#include "jev/JEVSubsPaste.h"

#include <QDialog>

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vantor {

namespace data {
class TableModel;
}
namespace db {
class Database;
}

class JEVRecord;

class TfrmJEVSubs : public QDialog {
    Q_OBJECT
public:
    // On DataModule1's connection.
    explicit TfrmJEVSubs(QWidget* parent = nullptr);
    explicit TfrmJEVSubs(db::Database& database, QWidget* parent = nullptr);
    ~TfrmJEVSubs() override;

    // Shows the dialog modally for the record's current line, on one page: sets the labels, the caption and
    // EconUnitStr as the opener does. On OK the header's advance number goes back in `voucher`. The result:
    // QDialog::Accepted after OK, Rejected after "CANCEL", Esc or the automatic close of a line without an
    // account.
    int Execute(JEVSubsPage page, JEVRecord& record, JEVSubsVoucher& voucher);
    // The pick lists (the shared lookup dialog unless replaced).
    void setLookupPicker(LookupPicker picker);

    // ---- Public fields
    // ----------------------------------------------------------------------------------------
    QString EconUnitStr; // the economic-unit name the opener passes
    QString BankSubs;    // after OK on a cash-in-bank line: the bank subsidiary; empty otherwise
    JEVSubsLogic Logic;  // the working tables Sub (with S2), Sub2 and TmpCC
    JEVSubsPage Page = JEVSubsPage::Subsidiaries;

    // ---- Controls
    // ---------------------------------------------------------------------------------------------
    QLabel* lblAcctCode = nullptr;
    QLabel* lblAcctName = nullptr;
    QLabel* lblEconUnit = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsSubsidiaries = nullptr; // "Subsidiaries"
    QWidget* tsCostCenters = nullptr;  // "Cost Centers"
    QPushButton* OKBtn = nullptr;      // "OK"
    QPushButton* CancelBtn = nullptr;  // "CANCEL"

    // Subsidiaries page.
    QLineEdit* edtSearch = nullptr;
    QPushButton* btnSearch = nullptr; // "..."
    QTableView* DBGrid1 = nullptr;    // Sub
    data::TableModel* SubModel = nullptr;
    QLabel* lblTotalDebit = nullptr;
    QLabel* lblTotalCredit = nullptr;
    QMenu* PopupMenu1 = nullptr; // the grid's "Paste"
    QMenu* PopupMenu2 = nullptr; // the Debit column's "Copy", "Paste"
    QMenu* PopupMenu3 = nullptr; // the Credit column's "Copy", "Paste"

    // Level-2 panel.
    QFrame* pnlLevel2 = nullptr;
    QLabel* lblSub2Code = nullptr;
    QLabel* lblSub2Name = nullptr;
    QTableView* DBGrid2 = nullptr; // Sub2
    data::TableModel* Sub2Model = nullptr;
    QLabel* lblSub2Debit = nullptr;
    QLabel* lblSub2Credit = nullptr;
    QPushButton* btnLevel2OK = nullptr;     // "OK"
    QPushButton* btnLevel2Cancel = nullptr; // "Cancel"
    QMenu* PopupMenu4 = nullptr;            // the panel's own "Paste" (outside its grid)
    QMenu* PopupMenu5 = nullptr;            // the level-2 grid's "Paste"

    // Cost Centers page.
    QLabel* lblClass = nullptr;
    QTableView* DBGrid3 = nullptr; // TmpCC
    data::TableModel* CCModel = nullptr;
    QLabel* lblCCDebit = nullptr;
    QLabel* lblCCCredit = nullptr;

    // ---- Handlers
    // ---------------------------------------------------------------------------------------------
    void FormShow();
    void OKBtnClick();
    void btnSearchClick(); // also Enter in the search box
    void DBGrid1DblClick();
    void OpenLevel2Panel();
    void btnLevel2OKClick();
    void btnLevel2CancelClick();
    // Clipboard: the subsidiaries grid's "Paste" (code, debit, credit); a column's "Copy" and "Paste" (field
    // "Debit" or "Credit"); the panel's own "Paste" (code, skipped, amount into the subsidiary rows); the
    // level-2 grid's "Paste" (level-2 code, skipped, credit).
    void PasteSubRowsClick();
    void CopyColumnClick(const QString& field);
    void PasteColumnClick(const QString& field);
    void PanelPasteClick();
    void Level2PasteClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildSubsidiariesPage();
    QFrame* buildLevel2Panel(QWidget* page);
    QWidget* buildCostCentersPage();
    void placeLevel2Panel();
    void hideLevel2Panel();
    bool DBGrid1KeyDown(QKeyEvent& key);
    bool DBGrid2KeyDown(QKeyEvent& key);
    bool DBGrid3KeyDown(QKeyEvent& key);
    void enterCenterCode();
    void enterCenterName();
    void pickLevel2Advance();
    void gridMenu(QTableView* grid, const QPoint& pos);
    void refreshTotals();
    void showPasteReport(const PasteReport& report);
    void showError(const std::exception& e);

    JEVRecord* record_ = nullptr;
    JEVSubsVoucher* voucher_ = nullptr;
    LookupPicker picker_;
    bool opened_ = false; // the line had an account and the tables were loaded
};

inline TfrmJEVSubs* frmJEVSubs = nullptr;

} // namespace vantor
