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
#include <initializer_list>
#include <memory>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace vantor::ui {

// A push button with its caption and the object name tests find it by.
QPushButton* namedButton(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

// A row with the widgets at the right, in the given order, after a stretch.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> widgets);

// `shared` when there is one; otherwise a new dialog under `parent`, kept in `own` for the caller's call.
template <class Dialog> Dialog& sharedOrOwn(Dialog* shared, std::unique_ptr<Dialog>& own, QWidget* parent) {
    if (shared) return *shared;
    own = std::make_unique<Dialog>(parent);
    return *own;
}

} // namespace vantor::ui
