#pragma once
// The step lines a general-ledger load shows while it runs: one line per step, "  OK." added when the step
// is done, a dot every 20 voucher lines of a month. The load writes them; a viewer (the ledger window's
// progress panel) is handed every change.
//
//     LoadProgress progress([&](const QStringList& lines) { Memo1->setPlainText(lines.join('\n')); });
//     LoadGeneralLedger(db, tr, state, "10102010", &progress);
#include <QStringList>
#include <functional>

namespace vantor {

class LoadProgress {
public:
    using Viewer = std::function<void(const QStringList& lines)>;
    explicit LoadProgress(Viewer viewer = {}) : viewer_(std::move(viewer)) {}

    void step(const QString& line);    // a new line
    void append(const QString& text);  // added to the last line
    void replace(const QString& line); // the last line becomes this
    const QStringList& lines() const { return lines_; }

private:
    void show();
    QStringList lines_;
    Viewer viewer_;
};

} // namespace vantor
