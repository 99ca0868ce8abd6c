#pragma once
// The suppliers: the payees of checks (PAYEE), keyed by their name, which can be changed. Created on first
// use from File > "Suppliers".
#include "masters/window/MasterFileWindow.h"

namespace vantor::masters {

class TfrmSuppliers : public TMasterFileWindow {
    Q_OBJECT
public:
    explicit TfrmSuppliers(QWidget* parent = nullptr);
    ~TfrmSuppliers() override;
};

inline TfrmSuppliers* frmSuppliers = nullptr;

// Type-ahead of the name lists: every character from "0" to "z" (digits, letters and the signs between).
bool IsNameTypeAheadKey(QChar c);

} // namespace vantor::masters
