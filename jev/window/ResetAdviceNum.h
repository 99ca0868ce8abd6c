#pragma once
// "Reset Advice Number": sets ADVICENUM_GENR1..3, the advice numbers of funds 100, 200 and 300. Created at
// start-up; the main window's File menu shows it modally. It stays open after OK.
#include "jev/window/SequenceResetDialog.h"

namespace vantor {

class TdlgResetAdviceNum : public TSequenceResetDialog {
    Q_OBJECT
public:
    explicit TdlgResetAdviceNum(QWidget* parent = nullptr);
    ~TdlgResetAdviceNum() override;
};

inline TdlgResetAdviceNum* dlgResetAdviceNum = nullptr;

} // namespace vantor
