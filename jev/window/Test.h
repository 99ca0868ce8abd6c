#pragma once
// "Test": the checker and rebuilder of one account's subsidiary postings (SubsRebuild.h). "Go" lists the
// account's lines in the date range and marks those whose postings differ; "Button2" repairs the postings of
// economic unit "25" after the lock password. Created at program start; the main window's item for it is
// hidden.
#include "platform/data/MemTable.h"

#include <QWidget>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vantor {

class TfrmTest : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTest(QWidget* parent = nullptr);
    ~TfrmTest() override;

    data::MemTable D; // JevNum, AcctCode, Debit, Credit, SubsD, SubsC, EconUnit
    QDateEdit* dFrom = nullptr;
    QDateEdit* dTo = nullptr;
    QLineEdit* edtAcctCode = nullptr;
    QPushButton* Button1 = nullptr; // "Go"
    QPushButton* Button2 = nullptr; // the repair
    QTableView* DBGrid1 = nullptr;

    void Button1Click();
    void Button2Click();
};

inline TfrmTest* frmTest = nullptr;

} // namespace vantor
