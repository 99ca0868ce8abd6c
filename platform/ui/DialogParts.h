#pragma once
// Small pieces the dialogs build their button rows from.
//
//     OKBtn = namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), this);
//     CancelBtn = namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), this);
//     layout->addLayout(buttonRow({OKBtn, CancelBtn}));
#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace vantor::ui {

// A push button with its caption and the object name tests find it by.
QPushButton* namedButton(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

// A row with the widgets at the right, in the given order, after a stretch.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> widgets);

} // namespace vantor::ui
