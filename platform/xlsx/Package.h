#pragma once
// The zip container of a workbook: its parts by name, in the order they were read (new parts at the end).
// Parts nobody changes are written back with the same bytes; every part is deflated with a fixed time stamp
// so that the same workbook always gives the same file.
#include <QByteArray>
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace vantor::xlsx {

class Package {
public:
    // Reads every part of the zip at `path`; throws XlsxError naming the file when it is no zip.
    static Package read(const QString& path);
    static Package fromBytes(const QByteArray& zip, const QString& nameForMessages);

    bool has(const std::string& name) const { return parts_.count(name) != 0; }
    // The part's bytes; throws XlsxError when the workbook lacks it.
    const std::string& part(const std::string& name) const;
    void set(const std::string& name, std::string data);
    void remove(const std::string& name);
    const std::vector<std::string>& names() const { return order_; }

    // The zip file's bytes.
    QByteArray toZip() const;

private:
    std::map<std::string, std::string> parts_;
    std::vector<std::string> order_;
};

// Writes `bytes` to `path` through a temporary file beside it and a rename, so a failed write (no room, no
// right) leaves the file that stood there as it was. A target marked read-only, or a folder marked read-only,
// is refused even where the operating system would let the write through. Throws XlsxError naming the file.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

// Why `path` cannot be written now ("the file is read-only", "the folder ... is read-only"), empty when it
// can.
QString writeBlocker(const QString& path);

} // namespace vantor::xlsx
