/*
 * Links an entry field, a list showing the tape and a second field that floats over a clicked
 * line. Tape holds the amounts; the list and the total label are only a picture of it, redrawn
 * whole by showTape() after each change. Keys and clicks that the widgets do not report as signals
 * are caught in eventFilter() and passed to the named handlers. Adding, changing, removing and
 * leaving a line all end in backToEntry(), which puts the focus back in the entry field.
 */
#include "legacy/window/Calculator.h"

#include "core/SharedRoutines.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/DialogParts.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vantor {

using ui::named;

TfrmCalculator::TfrmCalculator(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Calculator"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    ListBox1 = named(new QListWidget(this), QStringLiteral("ListBox1"));
    ListBox1->setFont(fixed);
    ListBox1->setUniformItemSizes(true);
    // Room for exactly the visible lines: 12 lines of 15 pixels make 180, plus the frame above and
    // below. The 15 must match the item height in the style sheet below.
    ListBox1->setFixedHeight(kVisibleLines * 15 + 2 * ListBox1->frameWidth());
    ListBox1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget::item { height: 15px; }"));
    ListBox1->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(24, u'0')) + 30);
    // Mouse events of a scrolling list go to its viewport, so a filter on the list itself would
    // not see the clicks.
    ListBox1->viewport()->installEventFilter(this);

    Label19 = named(new QLabel(this), QStringLiteral("Label19"));
    Label19->setFont(fixed);
    Label19->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label19->setFrameShape(QFrame::Panel);
    Label19->setFrameShadow(QFrame::Sunken);

    edtAmount = named(new ui::CurrencyEdit(this), QStringLiteral("edtAmount"));
    edtAmount->setDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
    edtAmount->setAlignment(Qt::AlignRight);
    edtAmount->setStyleSheet(QStringLiteral("QLineEdit { background: #ffffe1; }"));
    edtAmount->installEventFilter(this);
    connect(edtAmount, &QLineEdit::returnPressed, this, &TfrmCalculator::edtAmountReturn);

    // Shares the list's parent so that both use the same coordinates, which ListBox1Click relies
    // on when it places the field. It stays out of the layout, since it has to lie over the list.
    edtChangeAmount =
        named(new ui::CurrencyEdit(ListBox1->parentWidget()), QStringLiteral("edtChangeAmount"));
    edtChangeAmount->setDisplayFormat(QStringLiteral(",0.00;(,0.00)"));
    edtChangeAmount->setAlignment(Qt::AlignRight);
    edtChangeAmount->setStyleSheet(QStringLiteral("QLineEdit { color: yellow; background: #202040; }"));
    edtChangeAmount->installEventFilter(this);
    edtChangeAmount->hide();
    connect(edtChangeAmount, &QLineEdit::returnPressed, this, &TfrmCalculator::edtChangeAmountReturn);

    Edit2 = named(new QLineEdit(this), QStringLiteral("Edit2"));
    Edit2->setFixedSize(1, 1); // only ever holds the focus for a moment
    BitBtn1 = ui::namedButton(QStringLiteral("BitBtn1"), QStringLiteral("Close"), this);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmCalculator::BitBtn1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addWidget(Label19);
    layout->addWidget(edtAmount);
    layout->addWidget(Edit2);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    edtChangeAmount->raise();
    showTape();
}

TfrmCalculator::~TfrmCalculator() {
    if (frmCalculator == this) frmCalculator = nullptr;
}

void TfrmCalculator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; those leave the focus where it was.
    if (!event->spontaneous()) FormShow();
}

void TfrmCalculator::FormShow() {
    edtAmount->setFocus();
}

// Returning true swallows the key, so Home does not also move the cursor and Delete does not also
// erase a character. Focus and mouse events are only observed and still reach their widget.
bool TfrmCalculator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtAmount && event->type() == QEvent::FocusIn) edtAmountEnter();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == edtAmount && key == Qt::Key_Home) {
            edtAmountHome();
            return true;
        }
        if (watched == edtChangeAmount && key == Qt::Key_Delete) {
            edtChangeAmountDelete();
            return true;
        }
        if (watched == edtChangeAmount && key == Qt::Key_Escape) {
            edtChangeAmountEscape();
            return true;
        }
    }
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A click below the last line finds no item, which gives row -1 and is ignored.
        const int row = ListBox1->row(ListBox1->itemAt(at));
        if (row >= 0) ListBox1Click(row, at.y());
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmCalculator::showTape() {
    ListBox1->clear();
    ListBox1->addItems(Tape.texts());
    Label19->setText(Tape.totalText().trimmed().isEmpty() ? QStringLiteral("0.00") : Tape.totalText());
    // Rebuilding the list loses its scroll position, so it is set again here.
    ListBox1->scrollToBottom(); // the newest lines in view
}

int TfrmCalculator::TopLine() const {
    // Probes a point just inside the top left corner; an empty tape has no item there and gives 0.
    const QListWidgetItem* item = ListBox1->itemAt(QPoint(2, 2));
    return item ? ListBox1->row(item) : 0;
}

void TfrmCalculator::backToEntry() {
    edtChangeAmount->hide();
    edtAmount->setValue(Currency());
    // Taking the focus triggers edtAmountEnter() through the event filter, which clears the list's
    // current row. Handlers that need that row must read it before calling this.
    edtAmount->setFocus();
    edtAmount->selectAll(); // the next amount typed replaces the zero
}

void TfrmCalculator::edtAmountEnter() {
    edtChangeAmount->hide();
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
}

void TfrmCalculator::edtAmountReturn() {
    // Rounded before it is added, so the tape's total is made of the rounded amounts.
    Tape.add(RoundCentavos(edtAmount->value()));
    showTape();
    backToEntry();
}

void TfrmCalculator::edtAmountHome() {
    Tape.clear();
    showTape();
    edtAmount->setValue(Currency());
    edtAmount->selectAll();
}

void TfrmCalculator::ListBox1Click(int row, int y) {
    if (row < 0 || row >= Tape.count()) return;
    ListBox1->setCurrentRow(row);
    // Centres the field on the click, not on the line. With the list at 10, a click at 100 and a
    // field 24 high, the top is 10 + 100 - 12 = 98.
    const int top = ListBox1->geometry().top() + y - edtChangeAmount->height() / 2;
    edtChangeAmount->setGeometry(ListBox1->geometry().left() + 2, top, ListBox1->width() - 4,
                                 edtChangeAmount->sizeHint().height());
    edtChangeAmount->setValue(Tape.amount(row));
    edtChangeAmount->show();
    edtChangeAmount->raise();
    edtChangeAmount->setFocus();
    edtChangeAmount->selectAll();
}

void TfrmCalculator::edtChangeAmountReturn() {
    // Read before showTape(), because clearing the list also resets its current row.
    const int row = ListBox1->currentRow();
    if (row >= 0) Tape.replace(row, RoundCentavos(edtChangeAmount->value()));
    showTape();
    backToEntry();
}

void TfrmCalculator::edtChangeAmountDelete() {
    // Here too the row has to be taken before the list is rebuilt.
    const int row = ListBox1->currentRow();
    if (row >= 0) Tape.remove(row);
    showTape();
    backToEntry();
}

void TfrmCalculator::edtChangeAmountEscape() {
    backToEntry();
}

void TfrmCalculator::BitBtn1Click() {
    close();
}

} // namespace vantor
