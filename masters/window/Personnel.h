#pragma once
// The personnel: employees and accountable officers (PERSONNEL), keyed by a code of at most three
// characters that cannot be changed once saved; typing in the list searches the names. Created on first use
// from File > "Personnel".
#include "masters/window/MasterFileWindow.h"

namespace vantor::masters {

class TfrmPersonnel : public TMasterFileWindow {
    Q_OBJECT
public:
    explicit TfrmPersonnel(QWidget* parent = nullptr);
    ~TfrmPersonnel() override;
};

inline TfrmPersonnel* frmPersonnel = nullptr;

} // namespace vantor::masters
