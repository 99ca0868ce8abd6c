#pragma once
// Where a print that goes straight to the printer (no dialog) is sent: the workstation's default printer, or,
// in tests and for pictures, PDF files in a folder. Like Prompts, the program runs with the real one and a
// test installs PdfPrintJobs for its scope.
//
//     std::unique_ptr<QPrinter> printer = vantor::ui::printJobs().open("JEV 100-2024-03-00017", layout);
//     if (!printer) ... // no printer: the caller says so
//
//     PdfPrintJobs jobs(dir.path());        // a test: every job becomes a PDF file
//     ... print three vouchers ...
//     EXPECT_EQ(jobs.jobs().size(), 3);
#include <QList>
#include <QPageLayout>
#include <QString>
#include <memory>

class QPrinter;

namespace vantor::ui {

class PrintJobs {
public:
    virtual ~PrintJobs() = default;
    // A printer for one job named `jobName` on the paper of `layout`, drawing from the paper's corner (no
    // margins of its own); nullptr when there is no printer to send it to.
    virtual std::unique_ptr<QPrinter> open(const QString& jobName, const QPageLayout& layout) = 0;
};

// The print jobs in force: the default printer, or the innermost PdfPrintJobs a test installed.
PrintJobs& printJobs();
// Installs `jobs` (nullptr: the default printer) and returns what was installed before.
PrintJobs* installPrintJobs(PrintJobs* jobs);

// Every job a PDF file in a folder ("job-1.pdf", "job-2.pdf", ...), installed while it lives.
class PdfPrintJobs final : public PrintJobs {
public:
    struct Job {
        QString name;
        QString path;
    };
    explicit PdfPrintJobs(const QString& folder);
    ~PdfPrintJobs() override;
    PdfPrintJobs(const PdfPrintJobs&) = delete;
    PdfPrintJobs& operator=(const PdfPrintJobs&) = delete;

    std::unique_ptr<QPrinter> open(const QString& jobName, const QPageLayout& layout) override;
    const QList<Job>& jobs() const { return jobs_; }

private:
    QString folder_;
    QList<Job> jobs_;
    PrintJobs* previous_ = nullptr;
};

} // namespace vantor::ui
