#pragma once
// The login dialog: the database user and password, the database file, and the connect. The main window's
// Login button shows it modally; it returns Accepted only after a successful connect, and the main window
// then switches to its logged-in state. Two pages with hidden tabs: the login itself (tsLogin) and, when the
// database name in the INI file is missing or wrong, the page that asks for it (tsDBName).
#include <QDialog>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTimer;

namespace vantor {

class TdlgLogin : public QDialog {
    Q_OBJECT
public:
    explicit TdlgLogin(QWidget* parent = nullptr);
    ~TdlgLogin() override;

    // The page control and its pages.
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tsLogin = nullptr;
    QWidget* tsDBName = nullptr;

    // tsLogin
    QLineEdit* edtUserID = nullptr;   // upper-case input
    QLineEdit* edtPassword = nullptr; // masked with "*"
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QLabel* Label12 = nullptr; // the caps-lock warning
    QLabel* Label16 = nullptr; // first heading line ...
    QLabel* Label21 = nullptr; // ... and its shadow
    QLabel* Label19 = nullptr; // second heading line ...
    QLabel* Label20 = nullptr; // ... and its shadow
    QLabel* lblVersion = nullptr;
    QLabel* Image3 = nullptr;     // the page's picture: double click chooses the database file
    QLabel* lblAppName = nullptr; // the product title (hidden; the about box copies it) ...
    QLabel* lblShadow = nullptr;  // ... and its shadow
    QMenu* PopupMenu1 = nullptr;  // Image3's menu: "Local Database", "Server"

    // tsDBName
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* edtDBName = nullptr;
    QPushButton* Button1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Cancel

    QStatusBar* StatusBar1 = nullptr; // hidden until a database-name problem is shown
    QTimer* Timer2 = nullptr;         // blinks the caps-lock warning

    // The text of the status bar's first panel.
    QString StatusText() const;

    // Handlers.
    void FormShow();
    void OKBtnClick();
    void Button1Click();        // the database-name page's OK
    void Image3DblClick();      // choose the database file
    void LocalDatabase1Click(); // PopupMenu1 "Local Database"
    void Server1Click();        // PopupMenu1 "Server"
    void Timer2Timer();
    void UpdateCapsLockWarning(); // every key release: the warning follows Caps Lock

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLoginPage();
    void buildDatabaseNamePage();
    void showDatabaseNameProblem(const QString& problem);
    void showLoginPage(const QString& dbname);
    void setStatusText(const QString& text);
    void setDatabaseName(const QString& name);
    void paintFocus(QLineEdit* edit, bool focused);
    bool handleEnter(QObject* watched);

    QLabel* statusPanel_ = nullptr;
};

inline TdlgLogin* dlgLogin = nullptr;

} // namespace vantor
