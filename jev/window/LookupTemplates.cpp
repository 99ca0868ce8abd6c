/*
 * Lets the user pick an account template from a list that is read again from the database as the
 * name is typed. PickAccountTemplate loads the full list and runs the dialog; meanwhile
 * eventFilter collects the keys pressed in the grid into search_, and narrow turns that text into
 * a new query. Other keys go on to the base lookup.
 */
#include "jev/window/LookupTemplates.h"

#include "jev/AccountTemplates.h"
#include "platform/prompts/Prompts.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTableView>

#include <algorithm>

namespace vantor {

namespace {

void setRequest(TfrmLookup& lookup, const LookupRequest& request) {
    lookup.IBQuery1.close();
    lookup.IBQuery1.setSql(request.Sql);
    BindLookupParams(lookup.IBQuery1, request);
    lookup.SearchString = request.SearchField;
    lookup.ReturnField = request.ReturnField;
}

} // namespace

TfrmLookupTemplates::TfrmLookupTemplates(QWidget* parent) : TfrmLookup(parent) {
    setObjectName(QStringLiteral("frmLookupTemplates"));
}

TfrmLookupTemplates::TfrmLookupTemplates(db::Database& database, QWidget* parent)
    : TfrmLookup(database, parent) {
    setObjectName(QStringLiteral("frmLookupTemplates"));
}

TfrmLookupTemplates::~TfrmLookupTemplates() {
    if (frmLookupTemplates == this) frmLookupTemplates = nullptr;
}

void TfrmLookupTemplates::showEvent(QShowEvent* event) {
    // A spontaneous show comes from the window system, such as a restore after minimizing, and
    // must keep the text that the rows were read by.
    if (!event->spontaneous()) search_.clear();
    TfrmLookup::showEvent(event);
}

void TfrmLookupTemplates::narrow() {
    setRequest(*this, TemplatesLookup(search_));
    FormShow(); // reads the rows again; it clears the label, which then shows the text again
    Label1->setText(search_);
}

bool TfrmLookupTemplates::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace) {
            if (!search_.isEmpty()) {
                search_.chop(1);
                narrow();
            }
            // Backspace is consumed even with nothing typed, so the base filter does not see it.
            return true;
        }
        const QString text = key->text();
        const bool printable =
            !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
        if (printable && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            search_ += text;
            narrow();
            return true;
        }
    }
    return TfrmLookup::eventFilter(watched, event);
}

std::optional<QString> PickAccountTemplate(QWidget* /*parent*/) {
    if (!frmLookupTemplates) frmLookupTemplates = new TfrmLookupTemplates();
    TfrmLookupTemplates& lookup = *frmLookupTemplates;
    // SearchString goes in as the field to search and is read below as the chosen template's
    // number.
    setRequest(lookup, TemplatesLookup());
    if (ui::prompts().exec(lookup) != QDialog::Accepted) return std::nullopt;
    const QString number = lookup.SearchString.trimmed();
    if (number.isEmpty()) return std::nullopt;
    return number;
}

} // namespace vantor
