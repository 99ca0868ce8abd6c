#pragma once
// What the backup and the restore window share: the buttons "Start" and "Close", the read-only log that shows
// the engine's lines while it works, the guard in front of both (a SYSDBA session, or the lock password), and
// the SYSDBA password the services run with.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace vantor::admin {

class TServiceWindow : public QWidget {
    Q_OBJECT
public:
    QPushButton* btnStart = nullptr;
    QPushButton* btnClose = nullptr;
    QPlainTextEdit* Memo1 = nullptr; // the log

    void btnCloseClick();
    bool busy() const { return busy_; }

protected:
    TServiceWindow(const QString& objectName, const QString& caption, QWidget* parent);

    // True for a SYSDBA session; anyone else is asked for the lock password first.
    bool mayRun();
    // The SYSDBA password for the services. A SYSDBA session runs them with its own login's password (and
    // stores it for the others, BackupPassword.h); anyone else with the password stored, opened with the
    // lock password typed in mayRun. Asked for when none can be read and the database is on a server (a local
    // file needs none). Nothing when the question was cancelled or the stored password could not be read
    // (the error was shown).
    std::optional<QString> adminPassword();
    // Runs work on another thread, its lines going to the log, while the window stays alive; the buttons are
    // disabled meanwhile. `exclusive` disables every other window too (nothing may connect while the database
    // is being replaced). Returns the failure's message, empty on success.
    QString runLogged(const std::function<void(const std::function<void(const QString&)>&)>& work,
                      bool exclusive = false);
    void log(const QString& line);
    QString databaseName() const;

    void closeEvent(QCloseEvent* event) override;

private:
    bool busy_ = false;
    std::optional<QString> lockPassword_; // typed in mayRun, kept until adminPassword has used it
};

} // namespace vantor::admin
