#pragma once
// Small pieces the dialogs build their button rows from.
//
//     OKBtn = namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
//     CancelBtn = namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
//     layout->addLayout(buttonRow({OKBtn, CancelBtn}));
//
// and the dialog a caller shows: the program's long-lived one when it made it, else one for this call only.
//
//     std::unique_ptr<TdlgRespCenter> own;
//     TdlgRespCenter& dialog = sharedOrOwn(dlgRespCenter, own, parent);
#include <QString>
#include <QStyle>
#include <initializer_list>
#include <memory>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;

namespace vantor::ui {

// `object` (a widget, an action…) with the object name tests and settings find it by.
template <class W> W* named(W* object, const QString& objectName) {
    object->setObjectName(objectName);
    return object;
}

// A push button with its caption and the object name tests find it by.
QPushButton* namedButton(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

// A tool-bar button with its caption under a standard icon, added to `bar`, as the windows' tool bars
// ("Close", "Save", "Back", "Add", "Delete") have them.
QToolButton* toolBarButton(QToolBar* bar, const QString& objectName, const QString& caption,
                           QStyle::StandardPixmap icon);

// A tool-bar button showing only its caption, added to `bar`.
QToolButton* textToolBarButton(QToolBar* bar, const QString& objectName, const QString& caption);

// Keeps a line edit in capitals as the user types or pastes, the cursor where it was.
void typeInCapitals(QLineEdit* edit);

// A row with the widgets at the right, in the given order, after a stretch.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> widgets);

// `shared` when there is one; otherwise a new dialog under `parent`, kept in `own` for the caller's call.
template <class Dialog> Dialog& sharedOrOwn(Dialog* shared, std::unique_ptr<Dialog>& own, QWidget* parent) {
    if (shared) return *shared;
    own = std::make_unique<Dialog>(parent);
    return *own;
}

} // namespace vantor::ui
