#pragma once
// The about box: the product title, the installation's heading lines, the version and build, and the
// publisher. A click on the box or on its title closes it. Two maintenance functions hide in it, both only
// while connected: a double click on the picture uploads the running program into the database
// (ProgramUpdate.h), and a double click on the address shows "Clear Database" (ClearDatabase.h) when the
// installation has a password for it.
//
// The publisher's texts are the installation's: [DEPLOYMENT] PublisherName, PublisherYears and
// PublisherAddress.
#include "app/ProgramUpdate.h"
#include "platform/db/Transaction.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantor {

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // DataModule1 must exist: the box's own transaction lives on its connection.
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

    QLabel* lblAppName = nullptr; // the product title ...
    QLabel* lblShadow = nullptr;  // ... and its shadow
    QLabel* Label1 = nullptr;     // HeadingLine1
    QLabel* Label3 = nullptr;     // HeadingLine2
    QLabel* lblVersion = nullptr;
    QLabel* lblBuild = nullptr;
    QLabel* Label2 = nullptr;            // the publisher
    QLabel* Label4 = nullptr;            // its years
    QLabel* Label5 = nullptr;            // its address: a double click shows SpeedButton1
    QLabel* Image3 = nullptr;            // the picture: a double click uploads the program
    QPushButton* SpeedButton1 = nullptr; // "Clear Database" (hidden)
    QPushButton* BitBtn1 = nullptr;      // "Close"
    QPlainTextEdit* Memo1 = nullptr;     // the tables to clear (hidden)

    db::Transaction IBTransaction1;
    // The program file the upload reads (tests point it at a file of their own).
    ProgramFile Program;

    void FormShow();
    void Image3DblClick(); // the upload
    void Label5DblClick();
    void SpeedButton1Click(); // the clearing

protected:
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTitle();
};

// Created by the first Help > "About", owned by nobody, freed at exit.
inline TfrmAbout* frmAbout = nullptr;

} // namespace vantor
