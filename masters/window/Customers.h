#pragma once
// The customers: the payors of collections (PAYOR), keyed by their name, which can be changed. Created on
// first use from File > "Customers".
#include "masters/window/MasterFileWindow.h"

namespace vantor::masters {

class TfrmCustomers : public TMasterFileWindow {
    Q_OBJECT
public:
    explicit TfrmCustomers(QWidget* parent = nullptr);
    ~TfrmCustomers() override;
};

inline TfrmCustomers* frmCustomers = nullptr;

} // namespace vantor::masters
