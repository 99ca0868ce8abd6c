/*
 * Supplies the shared reset dialog with three boxes, one per advice-number sequence. Filling,
 * checking and restarting all happen in the base class, which keeps the window open after OK
 * because closeWhenDone is false.
 */
#include "jev/window/ResetAdviceNum.h"

#include "jev/NumberResets.h"

namespace vantor {

TdlgResetAdviceNum::TdlgResetAdviceNum(QWidget* parent)
    : TSequenceResetDialog(QStringLiteral("dlgResetAdviceNum"), QStringLiteral("Reset Advice Number"),
                           QStringLiteral("Last Advice Numbers"),
                           {{kAdviceNumSequences[0], QStringLiteral("Edit1"), QStringLiteral("100")},
                            {kAdviceNumSequences[1], QStringLiteral("Edit2"), QStringLiteral("200")},
                            {kAdviceNumSequences[2], QStringLiteral("Edit3"), QStringLiteral("300")}},
                           false, parent) {}

// Another instance may hold the shared pointer, so it is cleared only when it points here.
TdlgResetAdviceNum::~TdlgResetAdviceNum() {
    if (dlgResetAdviceNum == this) dlgResetAdviceNum = nullptr;
}

} // namespace vantor
