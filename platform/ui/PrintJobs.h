#pragma once
// Where a print that goes straight to the printer (no dialog) is sent: the workstation's default printer, or,
// in tests and for pictures, PDF files in a folder. Like Prompts, the program runs with the real one and a
// test installs PdfPrintJobs (or NoPrinter) for its scope. Every job is opened through openPrintJob(): where
// no printer is installed it becomes a PDF file under "reports" beside the program, and the caller says
// where.
//
//     PrintJob job = vantor::ui::openPrintJob("JEV 100-2024-03-00017", layout);
//     ... draw on *job.printer ...
//     if (!job.file.isEmpty()) ... // no printer: tell the user the PDF's path
//
//     PdfPrintJobs jobs(dir.path());        // a test: every job becomes a PDF file
//     ... print three vouchers ...
//     EXPECT_EQ(jobs.jobs().size(), 3);
#include <QList>
#include <QPageLayout>
#include <QString>
#include <memory>

#include <QPrinter>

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

// One job: the printer to draw on, and the PDF file it writes when no printer is installed (empty when a
// printer, or the jobs a test installed, take it).
struct PrintJob {
    std::unique_ptr<QPrinter> printer;
    QString file;
};
// A job of the print jobs in force; with no printer, a PDF printer on reports/<job name>.pdf (characters a
// file name cannot hold become "_"; an earlier file of that name is replaced). The printer is null only when
// the folder cannot be made.
PrintJob openPrintJob(const QString& jobName, const QPageLayout& layout);
// The PDF file a job of that name writes when there is no printer.
QString noPrinterFile(const QString& jobName);

// A workstation without a printer, installed while it lives (tests).
class NoPrinter final : public PrintJobs {
public:
    NoPrinter();
    ~NoPrinter() override;
    NoPrinter(const NoPrinter&) = delete;
    NoPrinter& operator=(const NoPrinter&) = delete;
    std::unique_ptr<QPrinter> open(const QString&, const QPageLayout&) override { return nullptr; }

private:
    PrintJobs* previous_ = nullptr;
};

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
