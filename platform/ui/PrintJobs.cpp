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

PrintJobs*& current() {
    static DefaultPrintJobs defaults;
    static PrintJobs* installed = &defaults;
    return installed;
}

} // namespace

PrintJobs& printJobs() {
    return *current();
}

PdfPrintJobs::PdfPrintJobs(const QString& folder) : folder_(folder), previous_(current()) {
    QDir().mkpath(folder_);
    current() = this;
}

PdfPrintJobs::~PdfPrintJobs() {
    current() = previous_;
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
