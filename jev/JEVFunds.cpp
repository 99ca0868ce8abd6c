#include "jev/JEVFunds.h"

#include "core/SharedState.h"
#include "core/TableNames.h"
#include "platform/ini/IniFile.h"

namespace vantor {

void MakeFundCurrent(const FundChoice& fund) {
    const QString table = SubsidiaryTableName(fund.Code);
    CurrentFundCode = fund.Code;
    CurrentFundName = fund.Name;
    SubsidiaryTable = table;
}

void RememberJEVFund() {
    ini::IniFile ini = ini::IniFile::program();
    ini.writeString(QStringLiteral("SAVE"), QStringLiteral("JEVFUNDCODE"), CurrentFundCode);
    ini.writeString(QStringLiteral("SAVE"), QStringLiteral("JEVFUNDNAME"), CurrentFundName);
}

} // namespace vantor
