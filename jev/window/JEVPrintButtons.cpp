// The voucher window's prints: "Half" (rptVoucher), "Full" (rptJEVLong), the subsidiary breakdown (rptSL) and
// the batch print of a range of the month's list. Each print reads the voucher as the window shows it and
// changes neither the voucher nor the database.
#include "core/DataModule.h"
#include "core/SharedState.h"
#include "jev/ErrorMessage.h"
#include "jev/JEVPrintLayouts.h"
#include "jev/window/JEV.h"
#include "platform/ini/IniFile.h"
#include "platform/prompts/Prompts.h"
#include "platform/ui/ReportPrinting.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vantor {

namespace {

// A print that fails (a voucher the layout cannot take) says why and leaves the window as it was.
template <typename Fn> void guarded(QWidget* parent, Fn fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ui::prompts().error(parent, ErrorMessage(e));
    }
}

} // namespace

QLayout* TfrmJEV::buildPrintButtons() {
    auto button = [this](const QString& caption, const QString& name, const QString& tip) {
        auto* b = new QPushButton(caption);
        b->setObjectName(name);
        b->setToolTip(tip);
        return b;
    };
    btnSLBreakdown = button(QStringLiteral("SL"), QStringLiteral("btnSLBreakdown"),
                            QStringLiteral("Subsidiary breakdown of the last full-page print"));
    btnHalf = button(QStringLiteral("Half"), QStringLiteral("btnHalf"), QStringLiteral("Half-page voucher"));
    btnFull = button(QStringLiteral("Full"), QStringLiteral("btnFull"), QStringLiteral("Full-page voucher"));
    connect(btnHalf, &QPushButton::clicked, this, &TfrmJEV::btnHalfClick);
    connect(btnFull, &QPushButton::clicked, this, &TfrmJEV::btnFullClick);
    connect(btnSLBreakdown, &QPushButton::clicked, this, &TfrmJEV::btnSLBreakdownClick);
    auto* row = new QHBoxLayout;
    row->addWidget(btnSLBreakdown);
    row->addSpacing(12);
    row->addWidget(btnHalf);
    row->addWidget(btnFull);
    return row;
}

JEVPrintData TfrmJEV::printData() {
    finishCellEdit();
    ReadHeader();
    JEVPrintSettings s;
    s.FundCode = CurrentFundCode;
    s.Headings = Headings;
    s.OtherData = CheckBox1->isChecked();
    s.MemoFontSize =
        ini::IniFile::program().readInteger(QStringLiteral("SAVE"), QStringLiteral("JEVMemoFontSize"), 9);
    if (s.MemoFontSize <= 0) s.MemoFontSize = 9;
    const QString logo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("jevlogo.jpg"));
    if (QFile::exists(logo)) s.LogoFile = logo;
    return JEVPrintDataOf(Voucher, s);
}

// Previewed, except during a batch print without "Preview": then straight to the printer.
void TfrmJEV::showPrint(const report::PageModel& pages, const QString& title) {
    if (BatchPrinting == QStringLiteral("Y") && !CheckBox2->isChecked()) {
        QString saved;
        if (!report::printReport(pages, title, this, &saved))
            printFailed_ = true;
        else if (!saved.isEmpty())
            savedPrints_ << saved;
    } else
        report::previewReport(pages, title, this);
}

void TfrmJEV::btnHalfClick() {
    guarded(this, [this] {
        const JEVPrintData d = printData();
        showPrint(LayoutHalfVoucher(d), QStringLiteral("JEV ") + d.JEVNum);
    });
}

void TfrmJEV::btnFullClick() {
    Memo3->clear();
    guarded(this, [this] {
        const JEVPrintData d = printData();
        JEVLevel2Names names;
        if (DataModule1) names = ReadLevel2Names(DataModule1->IBDatabase1, d);
        // Once per print, not once per line; the voucher prints with the names that were read.
        if (!names.Error.isEmpty()) ui::prompts().error(this, names.Error);
        Memo3->setPlainText(FullBreakdown(d, names).join(QLatin1Char('\n')));
        showPrint(LayoutFullVoucher(d, FullParticulars(d, names)), QStringLiteral("JEV ") + d.JEVNum);
    });
}

void TfrmJEV::btnSLBreakdownClick() {
    guarded(this, [this] {
        const QString text = Memo3->toPlainText();
        const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
        const QString title =
            QStringLiteral("JEV No. ") + edtJEVNum->text() + QStringLiteral("  SL breakdown:");
        report::previewReport(LayoutSLBreakdown(edtJEVNum->text(), lines), title, this);
    });
}

void TfrmJEV::Button7Click() {
    BatchPrinting = QStringLiteral("Y");
    Button7->setEnabled(false);
    // The range is taken from the list as it stands: retrieving a voucher makes its fund current, which may
    // refill the list while the batch runs.
    QStringList range;
    if (!JEVList.isEmpty()) {
        JEVList.locate(QStringLiteral("JevNum"), Label42->text()); // not in the list: from the current row
        for (int row = JEVList.currentRow(); row < JEVList.recordCount(); ++row) {
            range.append(JEVList.record(row).asString(QStringLiteral("JevNum")));
            if (range.last() == Label43->text()) break;
        }
    }
    printFailed_ = false;
    savedPrints_.clear();
    // A printer that fails stops the batch after its message, instead of one per voucher; without a printer
    // each voucher goes to a PDF file and one message at the end says where.
    for (const QString& number : range) {
        if (printFailed_) break;
        sJEVNum->setText(number);
        // A voucher another workstation deleted since the list was made is not printed in its place.
        if (retrieve(false) == JEVRetrieveResult::Loaded) {
            if (RadioButton2->isChecked()) btnHalfClick();
            if (RadioButton6->isChecked()) btnFullClick();
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Button7->setEnabled(true);
    BackClick();
    BatchPrinting.clear();
    report::tellSavedPrints(this, savedPrints_);
    savedPrints_.clear();
}

} // namespace vantor
