#pragma once
// The restore window: "Start" asks for a backup file, asks whether to replace the database with it (naming
// both, with the backup's date), and restores it over the connected database through the
// service manager as SYSDBA (BackupRestore.h: the database is swapped only after a finished restore, the
// previous file kept as ".old"). The connection is closed meanwhile and opened again afterwards, also after a
// failure, which leaves the database as it was. "Close" shows once a restore succeeded. Created on first use
// by the main window's "Database Restore" item and shown without being modal.
#include "admin/window/ServiceWindow.h"

namespace vantor::admin {

class TfrmRestore : public TServiceWindow {
    Q_OBJECT
public:
    explicit TfrmRestore(QWidget* parent = nullptr);
    ~TfrmRestore() override;

    void FormShow(); // "Start" enabled, "Close" hidden
    void btnStartClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reconnect();
};

inline TfrmRestore* frmRestore = nullptr;

} // namespace vantor::admin
