#pragma once
// The print of the journal lines listing ("rptJournal"): Letter, portrait, the printer's draft face; a title
// band with the heading line, the office, the journal's name and the column heads between rules of 88
// dashes; one line per listed journal line; "TOTALS" of the debits and credits. Printed even when empty.
//
//     previewReport(LayoutJournalListing(journal, {HeadingLine1, JournalListingName("COL")}), title, this);
#include "core/Clock.h"
#include "platform/data/MemTable.h"
#include "platform/report/PageModel.h"

#include <QDateTime>

namespace vantor::legacy {

// "CASH RECEIPTS JOURNAL" for "COL", "CHECK DISBURSEMENT JOURNAL", "CASH DISBURSEMENT JOURNAL",
// "GENERAL JOURNAL" for "OTH", and "RECAPITULATION" for no type.
QString JournalListingName(const QString& journalType);

struct JournalListingHeading {
    QString Heading1;    // HeadingLine1
    QString JournalName; // JournalListingName
    QDateTime Printed = Now();
};

// The pages of rptJournal over `journal` (DefineJournalListing's table).
report::PageModel LayoutJournalListing(const data::MemTable& journal, const JournalListingHeading& heading);

} // namespace vantor::legacy
