// The ledger window's handlers, connected; the Accounts page's fund and economic-unit choice.
#include "core/Funds.h"
#include "core/SharedState.h"
#include "core/window/FundButtons.h"
#include "ledgers/window/SL.h"

#include "platform/data/TableModel.h"
#include "platform/ui/GridHelpers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace vantor::ledgers {

namespace {
const QString kSave = QStringLiteral("Save");

bool isEnter(const QKeyEvent& k) {
    return k.key() == Qt::Key_Return || k.key() == Qt::Key_Enter;
}

// Enter in a read-only grid runs `action` instead of moving to the next row.
void onEnter(QTableView* grid, std::function<void()> action) {
    // The lambda's result says whether the key was used up: Enter gives true, so the grid does not
    // act on it as well, and any other key gives false and keeps its usual effect. The action is
    // moved into the handler because it has to outlive this call.
    ui::setGridKeyHandler(grid, [action = std::move(action)](QKeyEvent& k) {
        if (!isEnter(k)) return false;
        action();
        return true;
    });
}
} // namespace

// Needs the widgets, both popup menus with their first action, and the models gModel_ and slModel_
// to exist already, since it dereferences them all. It must run once per window: plain connects
// add up, so a second run would call each handler twice for one click.
void TfrmSL::connectHandlers() {
    connect(ToolButton1, &QToolButton::clicked, this, &QWidget::close);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmSL::ToolButton2Click);
    connect(Button10, &QPushButton::clicked, this, &TfrmSL::Button10Click);
    connect(Button11, &QPushButton::clicked, this, &TfrmSL::Button11Click);
    connect(Button12, &QPushButton::clicked, this, &TfrmSL::Button12Click);
    connect(Button13, &QPushButton::clicked, this, &TfrmSL::Button13Click);
    connect(Button19, &QPushButton::clicked, this, &TfrmSL::Button19Click);
    connect(rbProper, &QRadioButton::clicked, this, &TfrmSL::rbProperClick);
    connect(rbEnterprise, &QRadioButton::clicked, this, &TfrmSL::rbEnterpriseClick);
    connect(rbConsolidated, &QRadioButton::clicked, this, &TfrmSL::RadioButton1Click);
    // The activated signal comes only from a user's choice, and clicked on the radio buttons
    // likewise not from setChecked. Code that restores the saved choice therefore does not write
    // the settings again through these handlers.
    connect(cbEconUnit, &QComboBox::activated, this, &TfrmSL::cbEconUnitSelect);

    // The account list and its searches.
    connect(DBGrid1, &QTableView::doubleClicked, this, &TfrmSL::DBGrid1DblClick);
    // Enter is passed on as '\r', so DBGrid1KeyPress receives digits and Enter through the same
    // character parameter, while Backspace has a method of its own. Letters and arrow keys return
    // false and stay with the grid.
    ui::setGridKeyHandler(DBGrid1, [this](QKeyEvent& k) {
        if (isEnter(k)) {
            DBGrid1KeyPress(QLatin1Char('\r'));
            return true;
        }
        if (k.key() == Qt::Key_Backspace) {
            DBGrid1Backspace();
            return true;
        }
        const QString text = k.text();
        // Keys such as Shift or the arrows carry no text, so the size test has to come before
        // at(0).
        if (text.size() == 1 && text.at(0).isDigit()) {
            DBGrid1KeyPress(text.at(0));
            return true;
        }
        return false;
    });
    connect(Edit1, &QLineEdit::returnPressed, this, &TfrmSL::Edit1KeyPress);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmSL::BitBtn2Click);
    connect(Button14, &QPushButton::clicked, this, &TfrmSL::Button14Click);

    // The general ledger and the subsidiary list.
    connect(Label1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu3->popup(Label1->mapToGlobal(at)); });
    connect(PopupMenu3->actions().at(0), &QAction::triggered, this, &TfrmSL::ransfer1Click);
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] {
        if (PageControl2->currentWidget() == TabSheet1) ToolButton4->setEnabled(true);
        emit pageShown(PageControl2->currentWidget());
    });
    connect(DBGrid4, &QTableView::doubleClicked, this, &TfrmSL::DBGrid4DblClick);
    onEnter(DBGrid4, [this] { DBGrid4KeyPress(); });
    connect(DBGrid2, &QTableView::doubleClicked, this, &TfrmSL::DBGrid2DblClick);
    onEnter(DBGrid2, [this] { DBGrid2KeyPress(); });
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmSL::DBGrid2TitleClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmSL::SpeedButton1Click);
    connect(sSub, &QLineEdit::returnPressed, this, &TfrmSL::SpeedButton1Click);

    // The subsidiary ledger, the journal ledger and the journal-type view: their rows open their vouchers.
    for (QTableView* grid : {DBGrid3, DBGrid5, DBGrid8}) {
        // OpenVoucherOfS takes no index: it reads the voucher number from the current record of S.
        // A grid added to this list therefore has to move the cursor of S with its selection.
        connect(grid, &QTableView::doubleClicked, this, &TfrmSL::OpenVoucherOfS);
        onEnter(grid, [this] { OpenVoucherOfS(); });
    }
    connect(Button4, &QPushButton::clicked, this, &TfrmSL::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmSL::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TfrmSL::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TfrmSL::Button7Click);
    connect(DBGrid8, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu4->popup(DBGrid8->viewport()->mapToGlobal(at)); });
    connect(PopupMenu4->actions().at(0), &QAction::triggered, this, &TfrmSL::Copy2Click);

    // A month-total row in navy (the selection keeps its own colours); subsidiary postings by journal.
    gModel_->setCellColors([](const data::Record& r, int, int) {
        data::TableModel::CellColors c;
        if (r.asString(QStringLiteral("Ref")).isEmpty() &&
            r.asString(QStringLiteral("Particulars")) == QLatin1String("Total this month"))
            c.foreground = QColor(0, 0, 128);
        return c;
    });
    slModel_->setCellColors([](const data::Record& r, int, int) {
        data::TableModel::CellColors c;
        // These are the four types that Button4Click to Button7Click filter by. A row of another
        // type leaves the colour unset and is drawn in the grid's default.
        const QString type = r.asString(QStringLiteral("JEVType"));
        if (type == QLatin1String("COL")) c.foreground = Qt::black;
        if (type == QLatin1String("CSD")) c.foreground = Qt::red;
        if (type == QLatin1String("CKD")) c.foreground = QColor(128, 0, 0);
        if (type == QLatin1String("OTH")) c.foreground = QColor(0, 128, 0);
        return c;
    });
}

// ---- Fund choice: the next load uses the new fund; the page shown is not reloaded.

void TfrmSL::useFund(const FundChoice& fund) {
    UseFundButton(this, fund); // the caption follows through FundEvents
}

void TfrmSL::Button10Click() {
    useFund(kGeneralFund);
}

void TfrmSL::Button11Click() {
    useFund(kSpecialEducationFund);
}

void TfrmSL::Button13Click() {
    useFund(kProvidentFund);
}

void TfrmSL::Button19Click() {
    useFund(kSpecialHealthFund);
}

void TfrmSL::Button12Click() {
    // Unlike the other fund buttons this one has no fixed fund to pass to useFund, so the choice
    // is left to ChooseTrustFund.
    ChooseTrustFund(this);
}

// ---- Economic unit

void TfrmSL::rbProperClick() {
    cbEconUnit->hide();
    // The key ENTERPRISE holds which of the two choices was made, not a yes or no: it reads PROPER
    // after this click and ENTERPRISE after the other one.
    writeSetting(kSave, QStringLiteral("ENTERPRISE"), QStringLiteral("PROPER"));
    Button1->show();
}

void TfrmSL::rbEnterpriseClick() {
    cbEconUnit->show();
    writeSetting(kSave, QStringLiteral("ENTERPRISE"), QStringLiteral("ENTERPRISE"));
    Button1->show();
}

// Consolidated leaves ENTERPRISE alone, so the window opens again with the last Proper or Enterprise choice.
void TfrmSL::RadioButton1Click() {
    cbEconUnit->hide();
    writeSetting(kSave, QStringLiteral("GLFUND"), QStringLiteral("GFCONS"));
}

void TfrmSL::cbEconUnitSelect() {
    // The position in the list is stored, not the unit's code: the first entry is saved as "0".
    // Reordering the entries would make a saved value point to another unit.
    writeSetting(kSave, QStringLiteral("EconUnit"), QString::number(cbEconUnit->currentIndex()));
}

} // namespace vantor::ledgers
