#pragma once
// The per-workstation settings file in the Windows INI format: "[Section]" lines, then "Key=Value" lines.
// Section and key names are compared without regard to case, so "Save" and "SAVE" are one section; a key
// written in another case than the file's updates the existing line in place. The file is read afresh at
// every call and never held open; every write replaces the file through a temporary file and a rename, so a
// crash leaves either the old or the new file, never half of one. Text is UTF-8. Values are read with the
// blanks around them removed (and one pair of matching quotes, "..." or '...', around the whole value), as
// the Windows profile API reads them. Lines that are neither sections nor keys (comments starting with ";",
// blank lines) are kept as they are.
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace vantor::ini {

// A settings file that cannot be written, or a name or value that the format cannot hold.
class IniError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    explicit IniFile(QString path);

    // The INI file beside the running program: the program's path with its extension replaced by ".ini"
    // ("vantor" gives "vantor.ini", "vantor.exe" gives "vantor.ini").
    static IniFile program();
    // Makes program() return this path instead (tests); an empty path restores the default.
    static void setProgramIniPath(const QString& path);

    const QString& path() const { return path_; }

    // Missing file, section or key: the default.
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A decimal integer, or hexadecimal with "0x" or "$"; anything else (or out of range) gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer (non-zero is true), or "true"/"false", "yes"/"no"; anything else gives the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // The key names of a section, in file order (empty when the section is missing).
    QStringList readSection(const QString& section) const;
    // The section names, in file order.
    QStringList readSections() const;

    // Writes replace the whole file atomically and throw IniError when it cannot be written (missing folder,
    // no permission) or when a name or value holds a line break or a character the format reserves.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value); // "1" or "0"
    // Removing a key or section that is not there changes nothing (the file is not rewritten).
    void deleteKey(const QString& section, const QString& key);
    void eraseSection(const QString& section);

private:
    QString path_;
};

} // namespace vantor::ini
