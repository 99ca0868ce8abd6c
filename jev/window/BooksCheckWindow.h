#pragma once
// "Check Books": shows what the books check (BooksCheck.h) finds and, after the lock password, repairs what
// it can (orphans, the key of voucher numbers, a counter behind). Opened from Tools > "Check Books", and by
// the main window after a login that found the last session on the database ended uncleanly, when the check
// then finds anything.
#include "jev/BooksCheck.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace vantor {

class TfrmBooksCheck : public QWidget {
    Q_OBJECT
public:
    explicit TfrmBooksCheck(QWidget* parent = nullptr);
    ~TfrmBooksCheck() override;

    QLabel* lblReason = nullptr; // why the check ran by itself; hidden when the user asked for it
    QListWidget* lstFindings = nullptr;
    QPushButton* btnCheck = nullptr;  // "Check"
    QPushButton* btnRepair = nullptr; // "Repair", enabled when the findings hold something to mend
    QPushButton* btnClose = nullptr;

    // Runs the check and lists the findings; a database error is shown and the list keeps what it had.
    void btnCheckClick();
    // Asks for the lock password, then repairs what the last check found and checks again.
    void btnRepairClick();

    // The check the program runs after an unclean end: the database is swept first (a progress dialog shows
    // meanwhile; a sweep that fails is told and the check runs all the same), then checked. True, with the
    // window filled and its reason shown, when something was found (the caller shows it); false for clean
    // books or a check that failed (shown).
    bool checkAfterUncleanEnd();

private:
    bool sweepAfterUncleanEnd();
    bool runCheck();

    BooksFindings findings_;
};

inline TfrmBooksCheck* frmBooksCheck = nullptr;

// Tools > "Check Books": creates the window on first use, shows it and checks the books.
void ShowBooksCheck();
// After a login that found the last session ended uncleanly: sweeps the database, checks the books and shows
// the window only when something was found.
void CheckBooksAfterUncleanEnd();

} // namespace vantor
