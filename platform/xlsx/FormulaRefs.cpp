/*
 * Scans formula text once from left to right, copying it to a new string and handing each cell
 * reference it recognises to a callback that may replace it. rewriteRefs is the scanner: it steps
 * over literals and brackets, cuts out names and sheet prefixes, and lets readRef decide whether a
 * reference follows. readRef builds on readColumn and readRow, which advance the position only on
 * success, so a failed attempt leaves the scanner where it was. shiftRelative supplies one such
 * callback, and quoteSheetName uses readRef to spot names that look like cells.
 */
#include "platform/xlsx/FormulaRefs.h"

#include "platform/xlsx/CellRef.h"

#include <cctype>

namespace vantor::xlsx {

namespace {

// The '$' keeps "$B$7" in one piece, and bytes from 0x80 up keep the UTF-8 letters of a name
// together. The cast matters because isalnum is undefined for a negative char.
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}

std::string colLetters(int c) {
    return columnName(c).toStdString();
}

// Parses "$?letters" at p; the column or 0.
int readColumn(std::string_view s, size_t& p, bool& absolute) {
    size_t q = p;
    absolute = q < s.size() && s[q] == '$';
    if (absolute) ++q;
    size_t start = q;
    // A fourth letter is taken so that it can be refused below; a longer word is then no column
    // instead of being read as its first three letters.
    while (q < s.size() && q - start < 4 && std::isalpha(static_cast<unsigned char>(s[q])))
        ++q;
    if (q == start || q - start > 3) return 0;
    int n = 0;
    // Base 26 with A as 1 and no zero digit: "AB" gives 1 * 26 + 2 = 28.
    for (size_t i = start; i < q; ++i)
        n = n * 26 + (std::toupper(static_cast<unsigned char>(s[i])) - 'A' + 1);
    if (n > kMaxColumn) return 0;
    p = q;
    return n;
}

// Parses "$?digits" at p; the row or 0.
int readRow(std::string_view s, size_t& p, bool& absolute) {
    size_t q = p;
    absolute = q < s.size() && s[q] == '$';
    if (absolute) ++q;
    size_t start = q;
    long n = 0;
    // Eight digits at most keep n well inside a long, however long the number in the text is.
    while (q < s.size() && std::isdigit(static_cast<unsigned char>(s[q])) && q - start < 8)
        n = n * 10 + (s[q++] - '0');
    if (q == start || n < 1 || n > kMaxRow) return 0;
    p = q;
    return static_cast<int>(n);
}

// Tells whether a reference may end at p. This keeps the function "LOG10(" from being read as a
// cell LOG10, and the name "TAX2024A" from being read as a cell TAX2024 with a letter left over.
bool endsRef(std::string_view s, size_t p) {
    if (p >= s.size()) return true;
    const char c = s[p];
    return !(isNameChar(c) || c == '(' || c == '!' || c == ':');
}

// A reference starting at p (after any sheet prefix); on success p is moved past it.
bool readRef(std::string_view s, size_t& p, FormulaRef& ref) {
    // The work is done on copies of the position, so p stays put on failure. ref may be partly
    // filled by then and must not be used after a false result.
    size_t q = p;
    bool a1 = false, a2 = false;
    // cell or area
    if (int c = readColumn(s, q, a1)) {
        size_t afterCol = q;
        if (int r = readRow(s, q, a2)) {
            ref.kind = FormulaRef::Cell;
            ref.c1 = ref.c2 = c;
            ref.r1 = ref.r2 = r;
            ref.absC1 = ref.absC2 = a1;
            ref.absR1 = ref.absR2 = a2;
            // An area is tried before a single cell, so that "A1:D9" becomes one reference with
            // two corners.
            if (q < s.size() && s[q] == ':') {
                size_t q2 = q + 1;
                bool b1 = false, b2 = false;
                int c2 = readColumn(s, q2, b1);
                int r2 = c2 ? readRow(s, q2, b2) : 0;
                if (c2 && r2 && endsRef(s, q2)) {
                    ref.kind = FormulaRef::Area;
                    ref.c2 = c2;
                    ref.r2 = r2;
                    ref.absC2 = b1;
                    ref.absR2 = b2;
                    p = q2;
                    return true;
                }
            }
            if (!endsRef(s, q)) return false;
            p = q;
            return true;
        }
        // whole columns "D:F"
        q = afterCol;
        if (q < s.size() && s[q] == ':') {
            size_t q2 = q + 1;
            bool b = false;
            int c2 = readColumn(s, q2, b);
            if (c2 && endsRef(s, q2)) {
                ref.kind = FormulaRef::Columns;
                ref.c1 = c;
                ref.c2 = c2;
                ref.absC1 = a1;
                ref.absC2 = b;
                p = q2;
                return true;
            }
        }
        return false;
    }
    // Without a column only a pair such as "5:7" counts. A lone number returns false and stays a
    // plain number in the formula.
    q = p;
    if (int r = readRow(s, q, a1)) {
        if (q < s.size() && s[q] == ':') {
            size_t q2 = q + 1;
            bool b = false;
            int r2 = readRow(s, q2, b);
            if (r2 && endsRef(s, q2)) {
                ref.kind = FormulaRef::Rows;
                ref.r1 = r;
                ref.r2 = r2;
                ref.absR1 = a1;
                ref.absR2 = b;
                p = q2;
                return true;
            }
        }
    }
    return false;
}

// A zero column or row is left out, which lets text() write "5:7" and "D:F" with the same helper
// as cells.
std::string partText(int col, bool absC, int row, bool absR) {
    std::string t;
    if (col) {
        if (absC) t += '$';
        t += colLetters(col);
    }
    if (row) {
        if (absR) t += '$';
        t += std::to_string(row);
    }
    return t;
}

} // namespace

std::string FormulaRef::sheetName() const {
    if (sheet.size() >= 2 && sheet.front() == '\'' && sheet.back() == '\'') {
        std::string out;
        // Both bounds leave the closing quote out, so a doubled quote is only looked for inside
        // the name: "'It''s'" gives It's.
        for (size_t i = 1; i + 1 < sheet.size(); ++i) {
            out += sheet[i];
            if (sheet[i] == '\'' && i + 2 < sheet.size() && sheet[i + 1] == '\'') ++i;
        }
        return out;
    }
    return sheet;
}

std::string FormulaRef::text() const {
    std::string t = sheet.empty() ? std::string() : sheet + '!';
    switch (kind) {
    case Cell:
        return t + partText(c1, absC1, r1, absR1);
    case Area:
        return t + partText(c1, absC1, r1, absR1) + ':' + partText(c2, absC2, r2, absR2);
    case Rows:
        return t + partText(0, false, r1, absR1) + ':' + partText(0, false, r2, absR2);
    case Columns:
        return t + partText(c1, absC1, 0, false) + ':' + partText(c2, absC2, 0, false);
    }
    return t;
}

std::string rewriteRefs(std::string_view s, const RefEdit& edit) {
    std::string out;
    out.reserve(s.size() + 8);
    size_t i = 0;
    // start is where the token begins, sheet prefix included, and refStart where the reference
    // itself begins. On success this writes the output and moves i past the reference; on failure
    // it does neither, and the caller has to copy the token.
    auto tryRef = [&](size_t start, size_t refStart, std::string sheet) {
        FormulaRef ref;
        ref.sheet = std::move(sheet);
        size_t p = refStart;
        if (readRef(s, p, ref)) {
            const auto replacement = edit(ref);
            out += replacement ? *replacement : std::string(s.substr(start, p - start));
            i = p;
            return true;
        }
        return false;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"') { // string literal, "" inside
            size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == '"') {
                    if (j + 1 < s.size() && s[j + 1] == '"') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unclosed literal leaves j at the end of the text, and the min keeps the copy
            // within it.
            j = std::min(j + 1, s.size());
            out.append(s.substr(i, j - i));
            i = j;
            continue;
        }
        if (c == '[') { // structured reference or external book index
            // Brackets nest, as in Table1[[#All],[Total]], so the copy runs to the bracket that
            // brings depth back to zero.
            int depth = 0;
            size_t j = i;
            for (; j < s.size(); ++j) {
                if (s[j] == '[') ++depth;
                if (s[j] == ']' && --depth == 0) break;
            }
            j = std::min(j + 1, s.size());
            out.append(s.substr(i, j - i));
            i = j;
            continue;
        }
        const bool boundary = i == 0 || !isNameChar(s[i - 1]);
        if (c == '\'' && boundary) { // 'quoted sheet'!ref
            size_t j = i + 1;
            while (j < s.size()) {
                if (s[j] == '\'') {
                    if (j + 1 < s.size() && s[j + 1] == '\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j stands on the closing quote. The sheet is passed on with its quotes, so that
            // text() can write it back unchanged.
            if (j + 1 < s.size() && s[j + 1] == '!') {
                if (tryRef(i, j + 2, std::string(s.substr(i, j + 1 - i)))) continue;
            }
            size_t end = std::min(j + 1, s.size());
            out.append(s.substr(i, end - i));
            i = end;
            continue;
        }
        if (boundary && isNameChar(c)) {
            // The whole run of name characters is one token. If it is no reference it is copied
            // whole, so the E3 inside 1.5E3 is not tried as a cell.
            size_t j = i;
            while (j < s.size() && isNameChar(s[j]))
                ++j;
            if (j < s.size() && s[j] == '!') {
                if (tryRef(i, j + 1, std::string(s.substr(i, j - i)))) continue;
            } else if (tryRef(i, i, {})) {
                continue;
            }
            out.append(s.substr(i, j - i));
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

std::string shiftRelative(std::string_view formula, int rows, int columns) {
    if (rows == 0 && columns == 0) return std::string(formula);
    return rewriteRefs(formula, [&](const FormulaRef& r) -> std::optional<std::string> {
        FormulaRef m = r;
        // A part the reference has (rows of a cell, columns of "D:F") must stay on the sheet.
        auto moveRow = [&](int& v, bool abs) {
            if (v == 0 || abs) return true;
            v += rows;
            return v >= 1 && v <= kMaxRow;
        };
        auto moveCol = [&](int& v, bool abs) {
            if (v == 0 || abs) return true;
            v += columns;
            return v >= 1 && v <= kMaxColumn;
        };
        bool ok = true;
        if (m.kind != FormulaRef::Columns) ok = moveRow(m.r1, m.absR1) && moveRow(m.r2, m.absR2) && ok;
        if (m.kind != FormulaRef::Rows) ok = moveCol(m.c1, m.absC1) && moveCol(m.c2, m.absC2) && ok;
        // One part off the sheet spoils the whole reference: "B2" moved two rows up would reach
        // row 0 and becomes #REF!, while "B$2" keeps its row.
        if (!ok) return (r.sheet.empty() ? std::string() : r.sheet + '!') + "#REF!";
        return m.text();
    });
}

std::string quoteSheetName(std::string_view name) {
    // An empty name is not plain and comes out as a pair of quotes.
    bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) plain = false;
    if (plain) { // a name that reads as a cell ("AB12") must be quoted too
        FormulaRef probe;
        size_t p = 0;
        if (readRef(name, p, probe) && p == name.size()) plain = false;
    }
    if (plain) return std::string(name);
    std::string q = "'";
    for (char c : name) {
        q += c;
        // The counterpart of sheetName(): It's becomes 'It''s' here and is read back as It's
        // there.
        if (c == '\'') q += '\'';
    }
    return q + "'";
}

} // namespace vantor::xlsx
