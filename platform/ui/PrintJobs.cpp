#include "platform/ui/PrintJobs.h"

#include <QDir>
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

PrintJobs*& current() {
    static PrintJobs* installed = &defaults();
    return installed;
}

} // namespace

PrintJobs& printJobs() {
    return *current();
}

PrintJobs* installPrintJobs(PrintJobs* jobs) {
    PrintJobs* before = current();
    current() = jobs ? jobs : &defaults();
    return before;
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
    const QString path = QDir(folder_).filePath(QStringLiteral("job-%1.pdf").arg(jobs_.size() + 1));
    printer->setOutputFileName(path);
    setUp(*printer, jobName, layout);
    jobs_.append({jobName, path});
    return printer;
}

} // namespace vantor::ui
