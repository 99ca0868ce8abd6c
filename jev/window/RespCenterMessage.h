#pragma once
// The stop the voucher validation raises for a line that needs a responsibility center and has none:
// "Responsibility Center is required." with "Edit" (back to the lines; the save stops) and "Override", which
// asks the lock password ("Override Password") and, when it is right, closes with OK and sets Ignore, so the
// rest of that validation asks no more. A wrong or cancelled password leaves the message on screen.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vantor {

class TdlgRespCenterMessage : public QDialog {
    Q_OBJECT
public:
    explicit TdlgRespCenterMessage(QWidget* parent = nullptr);
    ~TdlgRespCenterMessage() override;

    // True once the user has overridden the requirement for the voucher being validated; the save sets it
    // at the start of each validation.
    bool Ignore = false;

    QLabel* Label1 = nullptr;
    QPushButton* btnEdit = nullptr;     // "Edit"
    QPushButton* btnOverride = nullptr; // "Override"

    void btnEditClick();
    void btnOverrideClick();
};

inline TdlgRespCenterMessage* dlgRespCenterMessage = nullptr;

// Shows the message modally (dlgRespCenterMessage, or one of its own over parent when none was created) and
// returns true when it ended with OK, that is, after an accepted override.
bool ShowRespCenterMessage(QWidget* parent);

} // namespace vantor
