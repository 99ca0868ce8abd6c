#pragma once
// The backup window: "Start" asks for the backup file (the date and the database's name offered) and backs
// the connected database up into it through the service manager as SYSDBA, the engine's lines shown in the
// log. Created on first use by the main window's "Database Backup" item and shown without being modal.
#include "admin/window/ServiceWindow.h"

#include <QDate>
#include <optional>

namespace vantor::admin {

class TfrmBackup : public TServiceWindow {
    Q_OBJECT
public:
    explicit TfrmBackup(QWidget* parent = nullptr);
    ~TfrmBackup() override;

    void btnStartClick();

    // The day the offered file name carries: the day Start is clicked, unless a test fixes it.
    std::optional<QDate> today;
};

inline TfrmBackup* frmBackup = nullptr;

} // namespace vantor::admin
