#pragma once
// The common body of the two number-generator reset dialogs: one box per sequence filled with its current
// value when the dialog is shown, and OK, which restarts the sequences whose box was changed (NumberResets.h)
// after the lock password. A box that is not a whole number stops OK with a message and changes nothing.
#include <QDialog>
#include <QList>
#include <QStringList>
#include <cstdint>
#include <optional>

class QLineEdit;
class QPushButton;

namespace vantor {

namespace db {
class Database;
}

class TSequenceResetDialog : public QDialog {
    Q_OBJECT
public:
    struct Box {
        QString Sequence;
        QString ObjectName;
        QString Label;
    };

    QList<QLineEdit*> edits; // one per box, in order
    QPushButton* OKBtn = nullptr;

    // The database the dialog works on; the data module's when none was set.
    void setDatabase(db::Database* database) { database_ = database; }

    void OKBtnClick();

protected:
    // heading: a line above the boxes (empty: none); closeWhenDone: OK closes the dialog after "Done.".
    TSequenceResetDialog(const QString& objectName, const QString& caption, const QString& heading,
                         const QList<Box>& boxes, bool closeWhenDone, QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    db::Database* database();

    QStringList sequences_;
    QList<std::optional<int64_t>> shown_; // the value each box was filled with
    bool closeWhenDone_ = false;
    db::Database* database_ = nullptr;
};

} // namespace vantor
