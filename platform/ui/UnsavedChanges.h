#pragma once
// Whether the user changed the record a window shows since it was loaded, added or saved, and the question
// asked before Back, Close, another record or quitting would throw those changes away.
//
//     ChangeTracker changes;                       // a member of the window
//     changes.watch(tsRecord);                     // every entry below the page, after it is built
//     { ChangeTracker::Quiet q(changes); showRecord(); } changes.reset();   // loading is not a change
//     void BackClick() { if (MayDiscardChanges(this, changes)) showPage(tsGrid); }
//
// Only what the user does counts: text typed or pasted, a list, date, check or radio choice, and whatever
// the window reports with markChanged() (rows of its grids). While a Quiet guard lives nothing counts.
#include <QObject>

class QWidget;

namespace vantor::ui {

class ChangeTracker : public QObject {
    Q_OBJECT
public:
    explicit ChangeTracker(QObject* parent = nullptr);

    // Watches the line edits, memos, lists, date edits, check boxes and radio buttons below `root` (those
    // there now).
    void watch(QWidget* root);

    bool changed() const { return changed_; }
    void markChanged();
    void reset() { changed_ = false; }

    // Changes made while it lives (the window filling its controls) do not count.
    class Quiet {
    public:
        explicit Quiet(ChangeTracker& tracker) : tracker_(tracker) { ++tracker_.quiet_; }
        ~Quiet() { --tracker_.quiet_; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        ChangeTracker& tracker_;
    };

private:
    bool changed_ = false;
    int quiet_ = 0;
};

// The question before unsaved changes are thrown away: true (and the changes are forgotten) when nothing was
// changed or the user answers Yes.
bool MayDiscardChanges(QWidget* parent, ChangeTracker& tracker);

// The text of that question.
QString DiscardChangesQuestion();

// Closes every visible top-level window but `keep` and the program's main windows (QMainWindow), as quitting
// does: a window holding unsaved changes asks first and may refuse. False as soon as one refused; the
// windows closed before it stay closed, the refusing one and the rest stay open.
bool CloseOtherWindows(const QWidget* keep = nullptr);

} // namespace vantor::ui
