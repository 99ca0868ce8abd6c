/*
 * Makes and wires the small widgets that dialogs and tool bars are put together from. The
 * functions share no state, and a returned button or row belongs to whichever Qt parent or layout
 * takes it.
 */
#include "platform/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace vantor::ui {

QPushButton* namedButton(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

QToolButton* toolBarButton(QToolBar* bar, const QString& objectName, const QString& caption,
                           QStyle::StandardPixmap icon) {
    // Starts without a parent; addWidget below hands it to the bar, which then owns it.
    auto* button = new QToolButton;
    button->setObjectName(objectName);
    button->setText(caption);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumWidth(56);
    bar->addWidget(button);
    return button;
}

QToolButton* textToolBarButton(QToolBar* bar, const QString& objectName, const QString& caption) {
    auto* button = new QToolButton(bar);
    button->setObjectName(objectName);
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

void typeInCapitals(QLineEdit* edit) {
    // textEdited fires for the user's edits but not for setText, so the rewrite does not call this
    // handler again. setText moves the cursor to the end, hence its position is read first and put
    // back.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace vantor::ui
