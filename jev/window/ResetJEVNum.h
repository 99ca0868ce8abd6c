#pragma once
// "Reset JEV Number Generator": sets JEVNUM_GENR, whose next value is the last part of a generated voucher
// number. Created at start-up; the main window's File menu shows it modally. OK closes it once done.
#include "jev/window/SequenceResetDialog.h"

namespace vantor {

class TdlgResetJEVNum : public TSequenceResetDialog {
    Q_OBJECT
public:
    explicit TdlgResetJEVNum(QWidget* parent = nullptr);
    ~TdlgResetJEVNum() override;
};

inline TdlgResetJEVNum* dlgResetJEVNum = nullptr;

} // namespace vantor
