// xlsxgen: writes a template workbook from its readable source.
//     xlsxgen <source.json> <output.xlsx>
#include "tools/xlsxgen/TemplateSource.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// The exit code tells a build script what happened: 2 for a wrong argument count, 1 when the
// source cannot be opened or the work throws, 0 otherwise. Messages go to stderr.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: xlsxgen <source.json> <output.xlsx>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "xlsxgen: %s: %s\n", argv[1], qPrintable(source.errorString()));
        return 1;
    }
    // Building and saving share one handler, so a std::exception from either ends the run with
    // code 1.
    try {
        vantor::xlsxgen::buildTemplate(source.readAll()).save(QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xlsxgen: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
