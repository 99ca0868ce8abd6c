#pragma once
// "Result": a plain text window for the report window's post-closing summary, in a fixed-pitch font so the
// columns line up. One instance, frmDisplay, created on first use and kept; "Close" hides it.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace vantor {

class TfrmDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDisplay(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr; // "Close"

    void Button1Click();
};

inline TfrmDisplay* frmDisplay = nullptr;

} // namespace vantor
