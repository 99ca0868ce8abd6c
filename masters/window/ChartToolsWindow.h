#pragma once
// The chart tools in the chart-of-accounts window: the "Change Sub Acct Code" and "Bank Data" dialogs, the
// tools menu's "Load From Old " and its hidden commands, and the record page's hidden clipboard migration
// buttons. InstallChartTools hooks them into a window; the work is ChartTools'.
#include "masters/ChartTools.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vantor::masters {

class TfrmChartAcct;

class TdlgChangeSubCode : public QDialog {
    Q_OBJECT
public:
    explicit TdlgChangeSubCode(QWidget* parent = nullptr);

    // Set by the opener before showing.
    QString FundCode;
    QString EconUnit;
    QString AcctCode;
    QString OldSubAcctCode;

    QLineEdit* edtFrom = nullptr; // read-only: the old code
    QLineEdit* edtTo = nullptr;   // the new code
    QLabel* lblName = nullptr;    // the subsidiary's name
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // The code stored by the last OK that changed it (empty when nothing was changed).
    QString ChangedTo;

    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

class TdlgBankData : public QDialog {
    Q_OBJECT
public:
    explicit TdlgBankData(QWidget* parent = nullptr);

    QLabel* lblBankCode = nullptr; // the BANKS code the dialog reads and writes
    QLineEdit* edtName = nullptr;
    QLineEdit* edtAddress = nullptr;
    QLineEdit* edtAcctNum = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    // Shows the stored values of `code` (empty boxes when there are none); false (and a message) when they
    // cannot be read.
    bool load(const QString& code);
    void OKBtnClick();

private:
    std::optional<BankData> shown_; // what load() read
};

// The tools of one chart window; a child of it, so the older database's connection closes with the window.
class ChartTools : public QObject {
    Q_OBJECT
public:
    explicit ChartTools(TfrmChartAcct& window);

    QAction* actLoadFromOld = nullptr;
    QAction* actSetupRCRequired = nullptr;   // hidden
    QAction* actRenumberJEVs = nullptr;      // hidden
    QPushButton* btnPasteSubsList = nullptr; // hidden: subsidiary list from the clipboard into the grid
    QPushButton* btnWriteSubsList = nullptr; // hidden: the grid's rows into the charts their names point to

    void LoadFromOldClick();
    void ChangeSubAcctCodeClick();
    void BankDataClick();
    void SetupRCRequiredClick();
    void RenumberJEVsClick();
    void PasteSubsListClick();
    void WriteSubsListClick();

    // The connection to the older database of the last load; it stays open until the next one.
    db::Database OldDatabase;

private:
    TfrmChartAcct& w_;
};

// Adds the chart tools to the window (once).
ChartTools& InstallChartTools(TfrmChartAcct& window);

} // namespace vantor::masters
