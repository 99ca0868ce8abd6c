#include "platform/ui/DialogParts.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vantor::ui {

QPushButton* namedButton(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace vantor::ui
