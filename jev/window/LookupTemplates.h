#pragma once
// The pick list of account templates ("Lookup Form"): the shared lookup dialog over TMPLH, except that what
// the user types narrows the list to the templates whose name contains it (read again on every key) instead
// of moving to the first match.
//
//     if (const auto number = PickAccountTemplate(this)) ... load template *number
#include "core/window/Lookup.h"

#include <optional>

namespace vantor {

class TfrmLookupTemplates : public TfrmLookup {
    Q_OBJECT
public:
    explicit TfrmLookupTemplates(QWidget* parent = nullptr);
    explicit TfrmLookupTemplates(db::Database& database, QWidget* parent = nullptr);
    ~TfrmLookupTemplates() override;

    // The text typed so far, by which the list was read.
    QString searchText() const { return search_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the list again for the text typed.
    void narrow();

    QString search_;
};

inline TfrmLookupTemplates* frmLookupTemplates = nullptr;

// Shows the pick list (created on first use) modally; the IDNUM of the chosen template, or nothing on Cancel
// or when the list offered nothing to choose.
std::optional<QString> PickAccountTemplate(QWidget* parent);

} // namespace vantor
