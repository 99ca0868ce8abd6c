#pragma once
// The master-file windows over a fresh database, driven as a user drives them: type into the record page,
// press the tool buttons, double-click or press Enter on list rows, type in the list; and the tables read
// back as text.
#include "masters/window/MasterFileWindow.h"
#include "tests/support/schema/ProgramFixture.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace vantor::test {

class MasterFileFixture : public ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        connect();
    }
    void TearDown() override {
        window.reset();
        ProgramFixture::TearDown();
    }

    template <class W> W& open() {
        auto* w = new W;
        window.reset(w);
        show();
        return *w;
    }
    void show() {
        window->show();
        QCoreApplication::processEvents();
    }
    void reshow() {
        window->hide();
        show();
    }

    // A list field of every row, in list order.
    QStringList listed(const QString& field) const {
        QStringList out;
        for (int row = 0; row < window->List.recordCount(); ++row)
            out << window->List.record(row).asString(field);
        return out;
    }
    QString current(const QString& field) const { return window->List.asString(field); }
    bool onRecordPage() const { return window->onRecordPage(); }

    // Double-clicks the list row that shows `text` in `field`, as the user does.
    void doubleClickRow(const QString& field, const QString& text, int column = 0) {
        const int row = static_cast<int>(listed(field).indexOf(text));
        ASSERT_GE(row, 0) << text.toStdString();
        const QModelIndex index = window->DBGrid1->model()->index(row, column);
        window->DBGrid1->scrollTo(index);
        const QPoint at = window->DBGrid1->visualRect(index).center();
        QTest::mouseClick(window->DBGrid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window->DBGrid1->viewport(), Qt::LeftButton, {}, at);
    }
    // Types into the record page's edits in order; a null string leaves that edit alone.
    void type(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i].isNull()) continue;
            QLineEdit* edit = window->edits().at(i);
            if (!edit->isEnabled()) continue;
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            typeText(edit, texts[i]);
        }
    }
    // Key presses of every character; those QTest cannot name (beyond ASCII: "ñ") go as the text they type.
    static void typeText(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(widget, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    QStringList editTexts() const {
        QStringList out;
        for (QLineEdit* e : window->edits())
            out << e->text();
        return out;
    }
    void typeInList(const QString& keys) {
        window->DBGrid1->setFocus();
        typeText(window->DBGrid1, keys);
    }

    std::unique_ptr<masters::TMasterFileWindow> window;
};

} // namespace vantor::test
