/*
 * Writes the program-wide current fund's code, then its name, to the INI as two separate entries.
 */
#include "jev/JEVFunds.h"

#include "core/SharedState.h"
#include "platform/ini/IniFile.h"

namespace vantor {

void RememberJEVFund() {
    ini::IniFile ini = ini::IniFile::program();
    ini.writeString(QStringLiteral("SAVE"), QStringLiteral("JEVFUNDCODE"), CurrentFundCode);
    ini.writeString(QStringLiteral("SAVE"), QStringLiteral("JEVFUNDNAME"), CurrentFundName);
}

} // namespace vantor
