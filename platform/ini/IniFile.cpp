/*
 * Reads and edits an INI file as a list of raw lines. A read loads the file, finds the section's
 * range of lines, then the key's line within it, and falls back to the caller's default when a
 * step finds nothing. A write goes the same way, changes only the lines concerned and saves the
 * whole list again. An IniFile holds just its path; the one shared state is the override of the
 * program's path, guarded by a mutex.
 */
#include "platform/ini/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>

namespace vantor::ini {
namespace {

std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}

// Callers hold overrideMutex() while they use the returned reference.
QString& programIniOverride() {
    static QString path;
    return path;
}

// The file as lines of bytes. Lines the caller does not change are written back byte for byte, so a file in
// another encoding or with odd spacing keeps everything that was not touched.
struct Document {
    QList<QByteArray> lines; // without their line ends
    QByteArray eol = "\n";
    bool bom = false;
};

const QByteArray kBom = "\xEF\xBB\xBF";

// Splits the bytes into lines and notes the byte order mark and line end, which save() puts back.
// "a\r\nb\r\n" gives the lines "a" and "b" with "\r\n" as the line end.
Document parse(const QByteArray& data) {
    Document doc;
    QByteArray text = data;
    if (text.startsWith(kBom)) {
        doc.bom = true;
        text.remove(0, kBom.size());
    }
    // One CRLF anywhere sets the line end for the whole document.
    if (text.contains("\r\n")) doc.eol = "\r\n";
    // Splitting empty text would give one empty line, and a new file would then start with a blank
    // line.
    if (text.isEmpty()) return doc;
    // The last line end closes a line and does not open another. Without this, split() would add
    // an empty line at the end and each save would lengthen the file by one.
    if (text.endsWith('\n')) text.chop(1);
    for (QByteArray& line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        doc.lines.append(line);
    }
    return doc;
}

// Reading: a missing or unreadable file is an empty one, so every read gives its default.
Document loadForRead(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parse(f.readAll());
}

// Writing: a file that exists but cannot be read must not be replaced by a file made from nothing.
Document loadForWrite(const QString& path) {
    QFile f(path);
    // Only a file that does not exist counts as empty here, and the save that follows creates it.
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly))
        throw IniError(QStringLiteral("Cannot read the settings file \"%1\": %2")
                           .arg(path, f.errorString())
                           .toStdString());
    return parse(f.readAll());
}

// QSaveFile collects the output in a temporary file and commit() puts it in place. When fail()
// throws before that, the old file is untouched. Each line gets a line end, so a file whose last
// line had none gains one.
void save(const QString& path, const Document& doc) {
    QSaveFile f(path);
    const auto fail = [&] {
        throw IniError(QStringLiteral("Cannot write the settings file \"%1\": %2")
                           .arg(path, f.errorString())
                           .toStdString());
    };
    if (!f.open(QIODevice::WriteOnly)) fail();
    QByteArray out;
    if (doc.bom) out += kBom;
    for (const QByteArray& line : doc.lines)
        out += line + doc.eol;
    if (f.write(out) != out.size()) fail();
    if (!f.commit()) fail();
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// "[Name]" (blanks allowed around it): the name between the brackets, trimmed.
std::optional<QString> sectionOf(const QByteArray& line) {
    // For "[ Save ] x" the closing bracket is at index 7, the six characters between give "Save",
    // and the rest of the line is ignored. A line without a closing bracket is no section, and
    // keyOf() rejects it as well.
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    const qsizetype close = t.indexOf(']');
    if (close < 0) return std::nullopt;
    return QString::fromUtf8(t.mid(1, close - 1)).trimmed();
}

struct KeyLine {
    QString key;
    QString value;
};

// "Key=Value" outside comments: the key and the value, both trimmed, the value without one pair of quotes.
std::optional<KeyLine> keyOf(const QByteArray& line) {
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('[')) return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    // Rejects a line without "=" and one with nothing before it. The first "=" divides the line,
    // so "a=b=c" has the key "a" and the value "b=c".
    if (eq <= 0) return std::nullopt;
    KeyLine k{QString::fromUtf8(t.left(eq)).trimmed(), QString::fromUtf8(t.mid(eq + 1)).trimmed()};
    // Still possible here: QString trims Unicode blanks, such as a no-break space, that the
    // trimming of the bytes left in place.
    if (k.key.isEmpty()) return std::nullopt;
    // The size check keeps a value that is a single quote character, whose first and last
    // characters are the same one. Blanks inside the quotes survive, because trimming came before.
    if (k.value.size() >= 2 && (k.value.front() == u'"' || k.value.front() == u'\'') &&
        k.value.back() == k.value.front())
        k.value = k.value.mid(1, k.value.size() - 2);
    return k;
}

// The lines of a section: [header, end) where header is the "[...]" line and end the next section's line.
struct Range {
    qsizetype header = -1;
    qsizetype end = -1;
    bool found() const { return header >= 0; }
};

// The first section of the name wins, and the next header of whatever name ends it. With the lines
// "[A]", "x=1", "[B]", section A is header 0 and end 2, and section B is header 2 and end 3, the
// number of lines.
Range findSection(const Document& doc, const QString& section) {
    const QString wanted = section.trimmed();
    Range r;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        const auto name = sectionOf(doc.lines[i]);
        if (!name) continue;
        if (r.found()) {
            r.end = i;
            return r;
        }
        if (sameName(*name, wanted)) r.header = i;
    }
    if (r.found()) r.end = doc.lines.size();
    return r;
}

// Returns the line index of the first match, or -1. Lines that keyOf() rejects, such as comments,
// are passed over.
qsizetype findKey(const Document& doc, const Range& r, const QString& key) {
    const QString wanted = key.trimmed();
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const auto k = keyOf(doc.lines[i]);
        if (k && sameName(k->key, wanted)) return i;
    }
    return -1;
}

// An entry with nothing after the "=" gives an empty string, not nullopt, so readString() then
// returns the empty text and not the default.
std::optional<QString> lookup(const QString& path, const QString& section, const QString& key) {
    const Document doc = loadForRead(path);
    const Range r = findSection(doc, section);
    if (!r.found()) return std::nullopt;
    const qsizetype i = findKey(doc, r, key);
    if (i < 0) return std::nullopt;
    // keyOf() has a result here, since findKey() returns only lines that it accepted.
    return keyOf(doc.lines[i])->value;
}

bool hasLineBreak(const QString& s) {
    return s.contains(u'\n') || s.contains(u'\r');
}

// Refuses names that would not read back as written: "]" would end the section name early, "="
// would cut the key short, and a leading ";" or "[" would stop the line from being a key. The
// trimmed names are tested, because those are what gets written.
void checkNames(const QString& section, const QString& key) {
    const QString s = section.trimmed();
    if (s.isEmpty() || hasLineBreak(s) || s.contains(u']'))
        throw IniError(QStringLiteral("Invalid settings section name \"%1\".").arg(section).toStdString());
    const QString k = key.trimmed();
    if (k.isEmpty() || hasLineBreak(k) || k.contains(u'=') || k.startsWith(u';') || k.startsWith(u'['))
        throw IniError(QStringLiteral("Invalid settings key name \"%1\".").arg(key).toStdString());
}

// Decimal, or hexadecimal after "0x" or "$", with an optional sign; nullopt for anything else.
std::optional<int> parseInteger(const QString& text) {
    QStringView t = QStringView(text).trimmed();
    bool negative = false;
    // The sign stands before the base prefix, so "-0x10" is -16 and "$-10" is refused.
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    if (t.isEmpty()) return std::nullopt;
    int64_t v = 0;
    for (QChar ch : t) {
        // digitValue() also knows the digits of other scripts; the limit of 128 admits ASCII
        // digits only.
        const int d = ch.unicode() < 128 ? QChar(ch).digitValue() : -1;
        int digit = d;
        if (base == 16 && d < 0) {
            const char16_t c = ch.toLower().unicode();
            digit = (c >= u'a' && c <= u'f') ? c - u'a' + 10 : -1;
        }
        if (digit < 0) return std::nullopt;
        v = v * base + digit;
        // Tested after each digit, so a long run of digits cannot overflow v. The bound is
        // 2147483648, one more than the largest int, because "-2147483648" has to pass; the check
        // after the sign is applied refuses the positive one.
        if (v > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) return std::nullopt;
    return static_cast<int>(v);
}

QString programIniFromExecutable() {
    QString exe;
    if (QCoreApplication::instance()) exe = QCoreApplication::applicationFilePath();
    // Without an application object Qt cannot give the program's path, so the Linux link to the
    // running executable is read.
    if (exe.isEmpty()) exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    const QFileInfo info(exe);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes, and a dot at the very start of the name does not count as one.
    if (dot > 0) name.truncate(dot);
    return info.dir().filePath(name + QStringLiteral(".ini"));
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

IniFile IniFile::program() {
    {
        std::lock_guard lock(overrideMutex());
        if (!programIniOverride().isEmpty()) return IniFile(programIniOverride());
    }
    return IniFile(programIniFromExecutable());
}

void IniFile::setProgramIniPath(const QString& path) {
    std::lock_guard lock(overrideMutex());
    programIniOverride() = path;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    return lookup(path_, section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const auto text = lookup(path_, section, key);
    if (!text) return defaultValue;
    return parseInteger(*text).value_or(defaultValue);
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const auto text = lookup(path_, section, key);
    if (!text) return defaultValue;
    // Numbers are tried first, so "-1" and "$1" are true and "0x0" is false. Words are compared
    // only when the text is not an integer in range.
    if (const auto n = parseInteger(*text)) return *n != 0;
    for (const char* yes : {"true", "yes"})
        if (sameName(*text, QLatin1String(yes))) return true;
    for (const char* no : {"false", "no"})
        if (sameName(*text, QLatin1String(no))) return false;
    return defaultValue;
}

bool IniFile::sectionExists(const QString& section) const {
    return findSection(loadForRead(path_), section).found();
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return lookup(path_, section, key).has_value();
}

// Keys that differ only in case are listed once, in the spelling of the first, which is also the
// one that reads find.
QStringList IniFile::readSection(const QString& section) const {
    const Document doc = loadForRead(path_);
    const Range r = findSection(doc, section);
    QStringList keys;
    if (!r.found()) return keys;
    for (qsizetype i = r.header + 1; i < r.end; ++i)
        if (const auto k = keyOf(doc.lines[i])) {
            bool seen = false;
            for (const QString& s : keys)
                seen = seen || sameName(s, k->key);
            if (!seen) keys.append(k->key);
        }
    return keys;
}

// A section that occurs several times is listed once, under its first spelling.
QStringList IniFile::readSections() const {
    const Document doc = loadForRead(path_);
    QStringList names;
    for (const QByteArray& line : doc.lines)
        if (const auto name = sectionOf(line)) {
            bool seen = false;
            for (const QString& s : names)
                seen = seen || sameName(s, *name);
            if (!seen) names.append(*name);
        }
    return names;
}

// Names and value are checked before the file is loaded, so a refused write touches nothing. A
// missing section is added at the end of the file.
void IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    checkNames(section, key);
    if (hasLineBreak(value))
        throw IniError(
            QStringLiteral("A settings value cannot hold a line break (key \"%1\").").arg(key).toStdString());

    Document doc = loadForWrite(path_);
    const Range r = findSection(doc, section);
    if (!r.found()) {
        // Puts one blank line before the new section, unless the file is empty or already ends
        // with a blank line.
        if (!doc.lines.isEmpty() && !doc.lines.last().trimmed().isEmpty()) doc.lines.append(QByteArray());
        doc.lines.append('[' + section.trimmed().toUtf8() + ']');
        doc.lines.append(key.trimmed().toUtf8() + '=' + value.toUtf8());
        save(path_, doc);
        return;
    }
    const qsizetype i = findKey(doc, r, key);
    if (i >= 0) {
        // Keep the key as the file spells it; only the value changes.
        const QByteArray existing = doc.lines[i].trimmed();
        // The line "  Name = old" becomes "Name=new": indentation and the blanks around "=" are
        // dropped.
        doc.lines[i] = existing.left(existing.indexOf('=')).trimmed() + '=' + value.toUtf8();
    } else {
        // After the section's last non-blank line, so a blank line between sections stays between them.
        qsizetype at = r.end;
        // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the new line
        // goes in at 2. The lower bound keeps it below the header when the section has only blank
        // lines.
        while (at > r.header + 1 && doc.lines[at - 1].trimmed().isEmpty())
            --at;
        doc.lines.insert(at, key.trimmed().toUtf8() + '=' + value.toUtf8());
    }
    save(path_, doc);
}

void IniFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

// Both forms read back through the integer branch of readBool().
void IniFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString& section, const QString& key) {
    Document doc = loadForWrite(path_);
    const Range r = findSection(doc, section);
    if (!r.found()) return;
    const qsizetype i = findKey(doc, r, key);
    // Returning before save() leaves the file as it is, and a missing one is not created.
    if (i < 0) return;
    doc.lines.removeAt(i);
    save(path_, doc);
}

void IniFile::eraseSection(const QString& section) {
    Document doc = loadForWrite(path_);
    bool changed = false;
    // Every section of that name goes, so the name no longer reads from a later duplicate.
    for (Range r = findSection(doc, section); r.found(); r = findSection(doc, section)) {
        // Comments and blank lines up to the next header go too. At least the header is removed in
        // each round, so the loop ends.
        doc.lines.remove(r.header, r.end - r.header);
        changed = true;
    }
    if (changed) save(path_, doc);
}

} // namespace vantor::ini
