/*
 * Shows read-only text in a fixed-pitch font, with a button that hides the window and leaves its
 * text in place.
 */
#include "legacy/window/Display.h"

#include "platform/ui/DialogParts.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantor {

TfrmDisplay::TfrmDisplay(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(QStringLiteral("Result"));
    resize(679, 375);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumSize(625, 273);
    Memo1->setReadOnly(true);
    // A wrapped line would break the alignment of the columns, so long lines scroll sideways
    // instead.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"));
    // The hint and the fixed pitch steer Qt to another monospaced font where Courier New is not
    // installed.
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    Memo1->setFont(font);
    Button1 = ui::namedButton(QStringLiteral("Button1"), QStringLiteral("Close"), this);
    connect(Button1, &QPushButton::clicked, this, &TfrmDisplay::Button1Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(Button1, 0, Qt::AlignRight);
}

void TfrmDisplay::Button1Click() {
    hide();
}

} // namespace vantor
