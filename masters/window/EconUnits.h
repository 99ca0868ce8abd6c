#pragma once
// The economic units of the General Fund (ECONUNITS), captioned "Enterprises". Every showing lists the units
// and then adds the standard units "00", "01" and "02" that are missing, which the list shows from the next
// showing on. Codes beginning with "0" are kept for those and can be neither added nor changed here. Created
// at start-up, shown from File > "Enterprise Units".
#include "masters/window/MasterFileWindow.h"

namespace vantor::masters {

class TfrmEconUnits : public TMasterFileWindow {
    Q_OBJECT
public:
    explicit TfrmEconUnits(QWidget* parent = nullptr);
    ~TfrmEconUnits() override;

protected:
    void listFilled() override;
    std::optional<QString> checkRecord(const MasterRecord& record) const override;
};

inline TfrmEconUnits* frmEconUnits = nullptr;

} // namespace vantor::masters
