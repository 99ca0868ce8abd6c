/*
 * Shows the current values of some database sequences and restarts those the user changes. Each
 * show clears the boxes, reads the values and remembers them; OK checks all boxes, gathers the
 * differing ones and, after the lock password, restarts them together. The edits, the sequence
 * names and the remembered values are parallel lists, so one index must mean the same box in all
 * three.
 */
#include "jev/window/SequenceResetDialog.h"

#include "admin/window/EditPassword.h"
#include "core/DataModule.h"
#include "jev/NumberResets.h"
#include "platform/db/DbError.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/DialogParts.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {

TSequenceResetDialog::TSequenceResetDialog(const QString& objectName, const QString& caption,
                                           const QString& heading, const QList<Box>& boxes,
                                           bool closeWhenDone, QWidget* parent)
    : QDialog(parent), closeWhenDone_(closeWhenDone) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    if (!heading.isEmpty()) layout->addWidget(new QLabel(heading, this));
    auto* form = new QFormLayout;
    for (const Box& box : boxes) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(box.ObjectName);
        // Eighteen digits always fit a signed 64-bit number, whose largest value has nineteen.
        edit->setMaxLength(18);
        form->addRow(box.Label, edit);
        edits.append(edit);
        sequences_.append(box.Sequence);
        // No value is known until the first show has read one.
        shown_.append(std::nullopt);
    }
    layout->addLayout(form);
    OKBtn = ui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TSequenceResetDialog::OKBtnClick);
    layout->addLayout(ui::buttonRow({OKBtn}));
}

// A database set by the caller wins over the data module's; the result is null when there is
// neither, and callers must test for that.
db::Database* TSequenceResetDialog::database() {
    if (database_) return database_;
    return DataModule1 ? &DataModule1->IBDatabase1 : nullptr;
}

void TSequenceResetDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Cleared before reading, so a failed read leaves empty boxes and no remembered values from
    // the previous show.
    for (int i = 0; i < edits.size(); ++i) {
        edits[i]->clear();
        shown_[i] = std::nullopt;
    }
    db::Database* db = database();
    if (!db) return;
    try {
        const QList<int64_t> values = ReadSequenceValues(*db, sequences_);
        for (int i = 0; i < edits.size(); ++i) {
            shown_[i] = values[i];
            edits[i]->setText(QString::number(values[i]));
        }
    } catch (const db::DbError& e) {
        ui::prompts().error(this, e.message());
    }
    if (!edits.isEmpty()) edits.first()->setFocus();
}

void TSequenceResetDialog::OKBtnClick() {
    QList<SequenceRestart> restarts;
    QList<int64_t> typed;
    // The whole pass runs before anything is written: a bad third box stops OK even when the first
    // two are good, and the focus goes to the box at fault.
    for (int i = 0; i < edits.size(); ++i) {
        const auto value = ParseSequenceValue(edits[i]->text());
        if (!value) {
            ui::prompts().error(this, NotASequenceValueMessage(edits[i]->text()));
            edits[i]->setFocus();
            return;
        }
        if (const QString problem = SequenceValueProblem(sequences_[i], *value); !problem.isEmpty()) {
            ui::prompts().error(this, problem);
            edits[i]->setFocus();
            return;
        }
        typed.append(*value);
        // Compares two optionals, so a box whose value was never read counts as changed. With 100,
        // 200 and 300 shown and 100, 250 and 300 typed, only the second sequence is restarted, at
        // 250.
        if (shown_[i] != value) restarts.append({sequences_[i], *value});
    }
    // With no box changed there is no password question and no write; OK goes straight to "Done."
    if (!restarts.isEmpty()) {
        db::Database* db = database();
        if (!db) return;
        if (!admin::AskLockPassword(this, QStringLiteral("Lock Password"))) return;
        try {
            RestartSequences(*db, restarts);
        } catch (const db::DbError& e) {
            ui::prompts().error(this, e.message());
            // The remembered values stay as they were, so another OK tries the same restarts
            // again.
            return;
        }
        // The dialog may stay open; remembering the new values keeps a second OK from restarting
        // the same sequences.
        for (int i = 0; i < edits.size(); ++i)
            shown_[i] = typed[i];
    }
    ui::prompts().information(this, QStringLiteral("Done."));
    if (closeWhenDone_) accept();
}

} // namespace vantor
