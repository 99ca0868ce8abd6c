#pragma once
// The window every master table is kept in: a list page (`tsGrid`) with a read-only grid over a memory table
// refilled at every showing, and a record page (`tsRecord`) with one edit per column, behind hidden tabs; a
// tool bar "Close", "Save", "Back", "Add", "Delete"; the mode "ADD" or "UPDATE" that decides what Save does;
// and type-ahead in the list shown in `Label3`. What differs between the tables is a MasterWindowDefinition;
// a window that does more (budget groups, a bank's accounts) adds it through the protected hooks.
//
// The database work is MasterFileLogic's. A Save the database or a check refuses stays on the record page
// with what was typed; Back and Close ask before they drop changes typed on the record page.
#include "masters/MasterFile.h"
#include "platform/data/MemTable.h"

#include <QWidget>
#include <functional>
#include <optional>

class QFormLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace vantor::data {
class TableModel;
}

namespace vantor::ui {
class ChangeTracker;
}

namespace vantor::masters {

// A field of the list's memory table.
struct MasterListField {
    QString field = {};  // "Code"
    int width = 0;       // characters of a field never filled; a filled one is as wide as its column
    QString column = {}; // the table column it is filled from; empty: never filled
    QString title = {};  // the grid column's title; empty: not shown
    int pixels = 0;      // the grid column's width
};

// An edit of the record page, one per column of the record, in the same order.
struct MasterEdit {
    QString objectName = {}; // "edtCode"
    QString caption = {};    // "Center"
    int maxLength = 50;      // characters at most; the column's width caps it (core/ColumnWidths.h)
    bool upperCase = false;  // typed in capitals
};

struct MasterWindowDefinition {
    QString objectName = {}; // "frmSuppliers"
    QString caption = {};    // "Suppliers"
    QSize size = {560, 420};
    MasterTableDefinition table = {}; // `listed` is taken from the list fields
    QList<MasterListField> list = {}; // the memory table's fields
    QList<MasterEdit> edits = {};     // one per table column
    bool keyEditableOnUpdate = false;
    bool listInCapitals = false;  // the list shows codes and names in capitals
    QString blankKeyMessage = {}; // "Code cannot be blank."
    QString deleteQuestion = {};  // "Are you sure you want to delete this Bank?"
    // Type-ahead: the characters that extend the search, and the field searched; none without a class.
    std::function<bool(QChar)> typeAheadClass = {};
    QString typeAheadField = {};
    bool enterOpens = true;       // Enter in the list opens the current row (else double-click only)
    bool titleClickSorts = false; // a click on a column title sorts the list by it
};

class TMasterFileWindow : public QWidget {
    Q_OBJECT
public:
    explicit TMasterFileWindow(MasterWindowDefinition definition, QWidget* parent = nullptr);
    ~TMasterFileWindow() override;

    data::MemTable List; // behind DBGrid1

    QToolBar* ToolBar1 = nullptr;
    QToolButton* tbClose = nullptr;
    QToolButton* tbSave = nullptr;
    QToolButton* tbBack = nullptr;
    QToolButton* tbAdd = nullptr;
    QToolButton* tbDelete = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsGrid = nullptr;   // "List"
    QWidget* tsRecord = nullptr; // "Record"
    QTableView* DBGrid1 = nullptr;
    QLabel* Label3 = nullptr; // the type-ahead text

    // The record page's edits, in column order, and one by its object name.
    const QList<QLineEdit*>& edits() const { return edits_; }
    QLineEdit* edit(const QString& objectName) const;

    QString EditMode() const { return editMode_; }
    QString TypeAheadText() const { return typeAhead_; }
    bool onRecordPage() const;
    // Something typed on the record page differs from what it showed when it was opened.
    bool recordModified() const;
    const MasterWindowDefinition& definition() const { return definition_; }

    // Handlers.
    void FormShow();
    void CloseClick();
    void SaveClick();
    void BackClick();
    void AddClick();
    void DeleteClick();
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Hooks for windows that do more than the pattern.
    // After the list was filled at a showing.
    virtual void listFilled() {}
    // A record was opened (`opened` as read) or the page cleared for a new one (nullptr).
    virtual void recordShown(const MasterRecord* opened) { (void)opened; }
    // A check of the typed record (trimmed) beyond the blank key: the message, or nothing when it may be
    // saved.
    virtual std::optional<QString> checkRecord(const MasterRecord& record) const {
        (void)record;
        return std::nullopt;
    }
    // Enter or a double-click in the list on `column`; opens the row.
    virtual void listActivated(int column);

    // Runs database work; a refusal or a database error is shown in an error box and answers false.
    bool runShowingErrors(const std::function<void()>& work);
    // Asks before what was typed on the record page is dropped; true when it may be.
    bool mayDropRecord();
    void showListPage();
    void showRecordPage();
    // Opens the list's current row on the record page.
    void openCurrentRow();
    MasterRecord typedRecord() const;
    MasterFileLogic logic();
    db::Database* database() const;

    QHBoxLayout* listRow = nullptr;      // the list grid and what a window puts beside it
    QVBoxLayout* recordLayout = nullptr; // the edits and what a window puts under them
    data::TableModel* listModel = nullptr;

private:
    void buildToolBar();
    QWidget* buildListPage();
    QWidget* buildRecordPage();
    bool DBGrid1KeyDown(QKeyEvent& key);
    void fillList();
    void setEdits(const QStringList& values);
    QVariantList listValues(const MasterRecord& record) const;
    // The list field that holds the key, and the row that shows a key (-1 when none does).
    QString keyField() const;
    int listRowOfKey(const QString& key) const;
    // Runs an update or delete of the opened record; when another workstation changed it since it was
    // opened, the message is shown and the record shown again as stored now.
    bool runOpenedWrite(const std::function<void()>& write);
    void reloadOpened();

    MasterWindowDefinition definition_;
    QList<QLineEdit*> edits_;
    ui::ChangeTracker* changes_ = nullptr; // what the user typed on the record page since it was shown
    std::optional<MasterRecord> opened_;
    QString editMode_ = QStringLiteral("UPDATE");
    QString typeAhead_;
    bool shownOnce_ = false;
};

} // namespace vantor::masters
