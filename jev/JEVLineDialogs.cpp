/*
 * Answers every dialog request with Cancel, false or an empty optional, and leaves its arguments
 * untouched; subclasses override these methods with real dialogs.
 */
#include "jev/JEVLineDialogs.h"

namespace vantor {

bool JEVLineDialogs::EditSubsidiaries(QWidget*, JEVRecord&, const QString&) {
    return false;
}

bool JEVLineDialogs::EditCostCenters(QWidget*, JEVRecord&, const QString&) {
    return false;
}

std::optional<RespCenterEntry> JEVLineDialogs::EditRespCenter(QWidget*, const RespCenterEntry&) {
    return std::nullopt;
}

std::optional<QString> JEVLineDialogs::PickAdvance(QWidget*, const QString&, const QString&) {
    return std::nullopt;
}

} // namespace vantor
