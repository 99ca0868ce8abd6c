#pragma once
// The voucher tests' fixture: a private INI file, a fresh database connected through the data module as
// SYSDBA, the General Fund current, scripted prompts, and helpers to put rows into the database; and the
// keyboard helpers the window tests type into grids with.
#include "core/DataModule.h"
#include "platform/prompts/ScriptedPrompts.h"
#include "tests/support/TempDir.h"
#include "tests/support/gui/GridTyping.h"

#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

class QTableView;

namespace vantor {
class TfrmJEV;
}

namespace vantor::test {

class JEVTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Database& db() { return module->IBDatabase1; }
    // Runs one statement with its values bound by position, in a transaction of its own.
    void exec(const QString& sql, const QVariantList& values = {});
    // The same for rows an older version could leave, which the number's key now refuses (a header number in
    // both JEVH and TMPJEVH): the key's triggers are off while it runs.
    void execAsOldData(const QString& sql);
    // Adds an account to CHART (level 8).
    void addAccount(const QString& code, const QString& name,
                    const QString& rcRequired = QStringLiteral("N"));
    // Adds a subsidiary to a fund's chart (for "100" with the economic unit).
    void addSubsidiary(const QString& table, const QString& acctCode, const QString& subCode,
                       const QString& name, const QString& econUnit = {});
    void addEconUnit(const QString& code, const QString& name);
    void addVoucher(const QString& number, const QDate& date, const QString& type, const QString& fund);

    TempDir dir;
    ui::ScriptedPrompts prompts;
    std::unique_ptr<TDataModule1> module;
};

// The voucher window shown with its line grid on its own: the line dialogs answer Cancel, so every line keeps
// what was typed (the dialogs have tests of their own).
TfrmJEV& showJEVWithoutLineDialogs();

// Enter in a column of the voucher window's current line, after typing `text` into the cell.
void enterCell(TfrmJEV& w, int column, const QString& text = {});

} // namespace vantor::test
