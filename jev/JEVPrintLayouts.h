#pragma once
// The voucher prints laid out: the half-page voucher `rptVoucher` (8.5 × 5.5 in), the full-page voucher
// `rptJEVLong` (Letter) and the subsidiary breakdown `rptSL` (A4). Each gives the page model that the voucher
// window previews or prints and that tests read; element names in the model: "JEVNum", "JEVDate",
// "FundLine", "JournalBox", "JournalMark", "Logo", "QR", "Center", "Acct", "AcctCode", "Debit", "Credit",
// "Particulars", "TotalDebit", "TotalCredit", "PreparedBy", "ApprovedBy", "Details".
#include "jev/JEVPrintData.h"
#include "platform/report/PageModel.h"

namespace vantor {

report::PageModel LayoutHalfVoucher(const JEVPrintData& data);
report::PageModel LayoutFullVoucher(const JEVPrintData& data, const QStringList& particulars);
// "JEV No. " + number + "  SL breakdown:" over one line per text line, in the fixed-pitch face.
report::PageModel LayoutSLBreakdown(const QString& jevNum, const QStringList& lines);

} // namespace vantor
