/*
 * Opens printers for print jobs through one replaceable PrintJobs object. openPrintJob asks the
 * installed object first and falls back to a PDF file when it returns no printer. NoPrinter and
 * PdfPrintJobs install themselves when constructed and put the previous object back when
 * destroyed, so nested ones must end in reverse order.
 */
#include "platform/ui/PrintJobs.h"

#include "platform/ini/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace vantor::ui {

namespace {

void setUp(QPrinter& printer, const QString& jobName, const QPageLayout& layout) {
    printer.setDocName(jobName);
    printer.setFullPage(true);
    printer.setPageLayout(layout);
}

class DefaultPrintJobs final : public PrintJobs {
public:
    std::unique_ptr<QPrinter> open(const QString& jobName, const QPageLayout& layout) override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) return nullptr;
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        setUp(*printer, jobName, layout);
        return printer;
    }
};

DefaultPrintJobs& defaults() {
    static DefaultPrintJobs jobs;
    return jobs;
}

// Returns a reference to the pointer itself, so installPrintJobs can assign through it. The static
// is set on first use, starting with the default printer.
PrintJobs*& current() {
    static PrintJobs* installed = &defaults();
    return installed;
}

} // namespace

PrintJobs& printJobs() {
    return *current();
}

// The caller owns `jobs` and must keep it alive while installed; only the pointer is held here.
PrintJobs* installPrintJobs(PrintJobs* jobs) {
    PrintJobs* before = current();
    current() = jobs ? jobs : &defaults();
    return before;
}

// "JEV 100/2024: A" becomes "JEV 100_2024_ A.pdf", and a blank name "print.pdf". Names that differ
// only in replaced characters share one file.
QString noPrinterFile(const QString& jobName) {
    QString name = jobName.trimmed();
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'.' || c == u'_' || c == u'(' ||
              c == u')'))
            c = u'_';
    if (name.isEmpty()) name = QStringLiteral("print");
    return QDir(ini::reportsFolder()).filePath(name + QStringLiteral(".pdf"));
}

PrintJob openPrintJob(const QString& jobName, const QPageLayout& layout) {
    PrintJob job;
    job.printer = printJobs().open(jobName, layout);
    if (job.printer) return job;
    job.file = noPrinterFile(jobName);
    // On this return `file` is already set but `printer` is null, so callers must test the printer
    // before drawing.
    if (!QDir().mkpath(QFileInfo(job.file).path())) return job;
    job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job.printer->setOutputFormat(QPrinter::PdfFormat);
    job.printer->setOutputFileName(job.file);
    setUp(*job.printer, jobName, layout);
    return job;
}

NoPrinter::NoPrinter() : previous_(installPrintJobs(this)) {}

NoPrinter::~NoPrinter() {
    installPrintJobs(previous_);
}

PdfPrintJobs::PdfPrintJobs(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder_);
    previous_ = installPrintJobs(this);
}

PdfPrintJobs::~PdfPrintJobs() {
    installPrintJobs(previous_);
}

std::unique_ptr<QPrinter> PdfPrintJobs::open(const QString& jobName, const QPageLayout& layout) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The number is taken before the job is appended, so the first is 1. A new PdfPrintJobs on the
    // same folder starts at 1 again.
    const QString path = QDir(folder_).filePath(QStringLiteral("job-%1.pdf").arg(jobs_.size() + 1));
    printer->setOutputFileName(path);
    setUp(*printer, jobName, layout);
    jobs_.append({jobName, path});
    return printer;
}

} // namespace vantor::ui
