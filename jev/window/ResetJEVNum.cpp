/*
 * Sets up the shared reset dialog for a single sequence, with no heading line and with closing
 * after "Done."; the base class does the reading and restarting.
 */
#include "jev/window/ResetJEVNum.h"

#include "jev/NumberResets.h"

namespace vantor {

TdlgResetJEVNum::TdlgResetJEVNum(QWidget* parent)
    : TSequenceResetDialog(QStringLiteral("dlgResetJEVNum"), QStringLiteral("Reset JEV Number Generator"), {},
                           {{kJEVNumSequence, QStringLiteral("Edit1"), QStringLiteral("Start With Number:")}},
                           true, parent) {}

TdlgResetJEVNum::~TdlgResetJEVNum() {
    if (dlgResetJEVNum == this) dlgResetJEVNum = nullptr;
}

} // namespace vantor
