/*
 * Turns the JSON source of a template into a workbook in memory and leaves saving it to the
 * caller. buildTemplate parses the text and takes the sheets in their order; buildSheet then sets
 * sizes, cells and merges before it applies formats and page settings. Names in the source are
 * translated through fixed tables, and a name that a table doesn't know mostly ends the build with
 * an XlsxError. No partly built workbook is handed out, because the error leaves buildTemplate
 * before its return.
 */
#include "tools/xlsxgen/TemplateSource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

namespace vantor::xlsxgen {

using namespace vantor::xlsx;

namespace {

// Marked as never returning, so callers can use it as the end of a branch without giving a value
// afterwards.
[[noreturn]] void bad(const QString& what) {
    throw XlsxError(QStringLiteral("Template source: %1").arg(what));
}

// The match is exact, including case. A key missing from the source arrives here as an empty text
// and is refused like any other unknown name, for example as: unknown border index "".
template <class T> T pick(const std::map<QString, T>& names, const QString& key, const QString& what) {
    const auto it = names.find(key);
    if (it == names.end()) bad(QStringLiteral("unknown %1 \"%2\"").arg(what, key));
    return it->second;
}

// Unlike pick, a name that isn't in the table is no error: it is taken as the format text itself,
// so "0.00" passes through unchanged.
QString numberFormat(const QString& name) {
    static const std::map<QString, QString> named = {{QStringLiteral("accounting2"), numfmt::Accounting2},
                                                     {QStringLiteral("accounting0"), numfmt::Accounting0},
                                                     {QStringLiteral("text"), numfmt::Text},
                                                     {QStringLiteral("general"), numfmt::General},
                                                     {QStringLiteral("redNegative2"), numfmt::RedNegative2},
                                                     {QStringLiteral("date"), numfmt::Date}};
    const auto it = named.find(name);
    return it == named.end() ? name : it->second;
}

// Entries are applied in the order of the array. With "grid" thin followed by "edges" medium, all
// six kinds of line are set thin first and then the four outer ones are set again as medium.
void applyBorders(Worksheet& s, const Range& range, const QJsonArray& borders) {
    // Each name maps to a list because one name may stand for several borders: "edges" for four,
    // "grid" for six.
    static const std::map<QString, std::vector<BorderIndex>> indexes = {
        {QStringLiteral("left"), {BorderIndex::Left}},
        {QStringLiteral("right"), {BorderIndex::Right}},
        {QStringLiteral("top"), {BorderIndex::Top}},
        {QStringLiteral("bottom"), {BorderIndex::Bottom}},
        {QStringLiteral("diagonalDown"), {BorderIndex::DiagonalDown}},
        {QStringLiteral("diagonalUp"), {BorderIndex::DiagonalUp}},
        {QStringLiteral("edgeLeft"), {BorderIndex::EdgeLeft}},
        {QStringLiteral("edgeTop"), {BorderIndex::EdgeTop}},
        {QStringLiteral("edgeBottom"), {BorderIndex::EdgeBottom}},
        {QStringLiteral("edgeRight"), {BorderIndex::EdgeRight}},
        {QStringLiteral("insideVertical"), {BorderIndex::InsideVertical}},
        {QStringLiteral("insideHorizontal"), {BorderIndex::InsideHorizontal}},
        {QStringLiteral("edges"),
         {BorderIndex::EdgeLeft, BorderIndex::EdgeTop, BorderIndex::EdgeBottom, BorderIndex::EdgeRight}},
        {QStringLiteral("grid"),
         {BorderIndex::EdgeLeft, BorderIndex::EdgeTop, BorderIndex::EdgeBottom, BorderIndex::EdgeRight,
          BorderIndex::InsideVertical, BorderIndex::InsideHorizontal}}};
    static const std::map<QString, LineStyle> styles = {
        {QStringLiteral("none"), LineStyle::None},
        {QStringLiteral("continuous"), LineStyle::Continuous},
        {QStringLiteral("dash"), LineStyle::Dash},
        {QStringLiteral("dot"), LineStyle::Dot},
        {QStringLiteral("double"), LineStyle::Double},
        {QStringLiteral("dashDot"), LineStyle::DashDot},
        {QStringLiteral("dashDotDot"), LineStyle::DashDotDot},
        {QStringLiteral("slantDashDot"), LineStyle::SlantDashDot}};
    static const std::map<QString, BorderWeight> weights = {
        {QStringLiteral("hairline"), BorderWeight::Hairline},
        {QStringLiteral("thin"), BorderWeight::Thin},
        {QStringLiteral("medium"), BorderWeight::Medium},
        {QStringLiteral("thick"), BorderWeight::Thick}};
    for (const QJsonValue& v : borders) {
        const QJsonObject b = v.toObject();
        // Style and weight have defaults, continuous and thin, but the index has none. An entry
        // that isn't an object reads as an empty one and so fails at the index.
        const LineStyle style = pick(
            styles, b.value(QStringLiteral("style")).toString(QStringLiteral("continuous")), "line style");
        const BorderWeight weight =
            pick(weights, b.value(QStringLiteral("weight")).toString(QStringLiteral("thin")), "weight");
        // pick returns the list by value, and the loop keeps that copy alive until it ends.
        for (BorderIndex i : pick(indexes, b.value(QStringLiteral("index")).toString(), "border index"))
            s.setBorder(range, i, style, weight);
    }
}

// The text and flag fields are optionals that stay unset when their key is absent, so "bold":
// false is a setting of its own and differs from leaving bold out.
Font font(const QJsonValue& v) {
    if (!v.isObject()) bad(QStringLiteral("a font is an object such as {\"name\": \"Arial\", \"size\": 9}"));
    const QJsonObject o = v.toObject();
    static const QStringList keys = {QStringLiteral("name"),   QStringLiteral("size"),
                                     QStringLiteral("color"),  QStringLiteral("bold"),
                                     QStringLiteral("italic"), QStringLiteral("underline")};
    // Font keys are checked against the known list, so a misspelt one such as "Size" stops the
    // build instead of having no effect.
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!keys.contains(it.key())) bad(QStringLiteral("unknown font key \"%1\"").arg(it.key()));
    Font f;
    auto text = [&](const char* key, std::optional<QString>& out) {
        const QJsonValue x = o.value(QLatin1String(key));
        // Undefined means that the key is absent. A JSON null is present but not a text, so it is
        // refused by the next check.
        if (x.isUndefined()) return;
        if (!x.isString()) bad(QStringLiteral("the font's %1 is no text").arg(QLatin1String(key)));
        out = x.toString();
    };
    auto flag = [&](const char* key, std::optional<bool>& out) {
        const QJsonValue x = o.value(QLatin1String(key));
        if (x.isUndefined()) return;
        if (!x.isBool())
            bad(QStringLiteral("the font's %1 is neither true nor false").arg(QLatin1String(key)));
        out = x.toBool();
    };
    text("name", f.name);
    text("color", f.color);
    if (o.contains(QStringLiteral("size"))) {
        // Without this check a quoted "9" would convert to a size of 0.
        if (!o.value(QStringLiteral("size")).isDouble()) bad(QStringLiteral("the font's size is no number"));
        f.size = o.value(QStringLiteral("size")).toDouble();
    }
    flag("bold", f.bold);
    flag("italic", f.italic);
    flag("underline", f.underline);
    return f;
}

// Settings apply to one range, and those guarded by contains are touched only if their key is
// present. So "bold": false is handed to the sheet, while a format without the key leaves boldness
// alone.
void applyFormat(Worksheet& s, const QJsonObject& f) {
    const Range range = Range::parse(f.value(QStringLiteral("range")).toString());
    if (f.contains(QStringLiteral("numberFormat")))
        s.setNumberFormat(range, numberFormat(f.value(QStringLiteral("numberFormat")).toString()));
    if (f.contains(QStringLiteral("bold"))) s.setBold(range, f.value(QStringLiteral("bold")).toBool());
    if (f.contains(QStringLiteral("align"))) {
        static const std::map<QString, HAlign> aligns = {
            {QStringLiteral("general"), HAlign::General},
            {QStringLiteral("left"), HAlign::Left},
            {QStringLiteral("center"), HAlign::Center},
            {QStringLiteral("right"), HAlign::Right},
            {QStringLiteral("centerAcrossSelection"), HAlign::CenterAcrossSelection}};
        s.setHorizontalAlignment(range,
                                 pick(aligns, f.value(QStringLiteral("align")).toString(), "alignment"));
    }
    // Needs no contains check: a missing key gives an empty array and the loop inside does
    // nothing.
    applyBorders(s, range, f.value(QStringLiteral("borders")).toArray());
    // Comes after the plain bold key, so a font object with its own bold flag is handed over last.
    if (f.contains(QStringLiteral("font"))) s.setFont(range, font(f.value(QStringLiteral("font"))));
    if (f.contains(QStringLiteral("fill"))) {
        const QJsonValue fill = f.value(QStringLiteral("fill"));
        // Anything but a text would convert to an empty string, and an empty fill means removing
        // the fill; a number such as 255 is therefore refused here.
        if (!fill.isString()) bad(QStringLiteral("the fill of %1 is no colour text").arg(range.address()));
        s.setFill(range, fill.toString());
    }
}

// Values absent from the source are passed on as markers, 0 for the scale and -1 for the fits and
// margins, while an absent orientation or paper keeps the default of PageSetup.
void applyPageSetup(Worksheet& s, const QJsonObject& o) {
    PageSetup p;
    const QString orientation = o.value(QStringLiteral("orientation")).toString();
    if (orientation == QLatin1String("landscape"))
        p.orientation = PageSetup::Orientation::Landscape;
    else if (orientation == QLatin1String("portrait"))
        p.orientation = PageSetup::Orientation::Portrait;
    else if (!orientation.isEmpty())
        bad(QStringLiteral("unknown orientation \"%1\"").arg(orientation));
    // Names are shorthand for paper numbers: "legal" and 5 give the same setting. A number is
    // taken as it is, without a look at this table.
    static const std::map<QString, int> papers = {{QStringLiteral("letter"), 1},
                                                  {QStringLiteral("legal"), 5},
                                                  {QStringLiteral("a4"), 9},
                                                  {QStringLiteral("folio"), 14}};
    const QJsonValue paper = o.value(QStringLiteral("paper"));
    if (paper.isString())
        p.paperSize = pick(papers, paper.toString(), "paper");
    else if (paper.isDouble())
        p.paperSize = paper.toInt();
    // toInt also falls back to its default for a number that isn't whole, so a scale of 82.5
    // counts as absent.
    p.scale = o.value(QStringLiteral("scale")).toInt(0);
    // The marker is -1 because 0 is a real setting here, as in "fitToHeight": 0.
    p.fitToWidth = o.value(QStringLiteral("fitToWidth")).toInt(-1);
    p.fitToHeight = o.value(QStringLiteral("fitToHeight")).toInt(-1);
    // A missing object reads as empty, which leaves all six margins at -1; a margin of 0 stays
    // distinct from an absent one.
    const QJsonObject m = o.value(QStringLiteral("margins")).toObject();
    p.left = m.value(QStringLiteral("left")).toDouble(-1);
    p.right = m.value(QStringLiteral("right")).toDouble(-1);
    p.top = m.value(QStringLiteral("top")).toDouble(-1);
    p.bottom = m.value(QStringLiteral("bottom")).toDouble(-1);
    p.header = m.value(QStringLiteral("header")).toDouble(-1);
    p.footer = m.value(QStringLiteral("footer")).toDouble(-1);
    s.setPageSetup(p);
}

// QJsonObject iterates by sorted key and not in the order of the source, which matters for columns
// that overlap: "A:D" is applied before "B" wherever they are written. The merge and formats lists
// are arrays and keep their order.
void buildSheet(Workbook& wb, Worksheet& s, const QJsonObject& o) {
    const QJsonObject columns = o.value(QStringLiteral("columns")).toObject();
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        // A range needs both ends, so "A" becomes "A:A" while "B:D" is used as written.
        const QString key = it.key().contains(u':') ? it.key() : it.key() + u':' + it.key();
        s.setColumnWidth(Range::parse(key), it.value().toDouble());
    }
    const QJsonObject rows = o.value(QStringLiteral("rows")).toObject();
    for (auto it = rows.begin(); it != rows.end(); ++it)
        s.setRowHeight(it.key().toInt(), it.value().toDouble());
    const QJsonObject cells = o.value(QStringLiteral("cells")).toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const CellRef at = CellRef::parse(it.key());
        // The JSON type decides the kind of cell, so a quoted "12.5" stays text. A leading equals
        // sign makes a formula; a leading apostrophe is dropped and forces text, turning
        // "'=literal text" into "=literal text". Text that really begins with an apostrophe needs
        // two. Null, arrays and objects are refused.
        const QJsonValue v = it.value();
        if (v.isDouble())
            s.setNumber(at, v.toDouble());
        else if (v.isBool())
            s.setBool(at, v.toBool());
        else if (v.isString() && v.toString().startsWith(u'='))
            s.setFormula(at, v.toString());
        else if (v.isString() && v.toString().startsWith(u'\''))
            s.setText(at, v.toString().mid(1));
        else if (v.isString())
            s.setText(at, v.toString());
        else
            bad(QStringLiteral("cell %1 holds neither text, number nor truth value").arg(it.key()));
    }
    for (const QJsonValue& m : o.value(QStringLiteral("merge")).toArray())
        s.merge(Range::parse(m.toString()));
    // Later formats are applied over earlier ones, so a general format for a large range belongs
    // before the exceptions inside it.
    for (const QJsonValue& f : o.value(QStringLiteral("formats")).toArray())
        applyFormat(s, f.toObject());
    // The check keeps a sheet without this key from being given a setup made of nothing but
    // defaults and markers.
    if (o.contains(QStringLiteral("pageSetup")))
        applyPageSetup(s, o.value(QStringLiteral("pageSetup")).toObject());
    if (o.contains(QStringLiteral("printTitles")))
        s.setPrintTitleRows(Range::parse(o.value(QStringLiteral("printTitles")).toString()));
    if (o.contains(QStringLiteral("printArea")))
        s.setPrintArea(Range::parse(o.value(QStringLiteral("printArea")).toString()));
    if (o.value(QStringLiteral("active")).toBool()) wb.setActiveSheet(s);
}

} // namespace

// Problems with the JSON as a whole are found before the workbook is created; those inside a sheet
// surface while it is being built.
Workbook buildTemplate(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull()) bad(QStringLiteral("%1 at offset %2").arg(error.errorString()).arg(error.offset));
    // Valid JSON whose top level isn't an object reads as an empty object here and ends in the "no
    // sheets" error.
    const QJsonArray sheets = doc.object().value(QStringLiteral("sheets")).toArray();
    if (sheets.isEmpty()) bad(QStringLiteral("no sheets"));
    Workbook wb = Workbook::create();
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const QJsonObject o = sheets[i].toObject();
        const QString name = o.value(QStringLiteral("name")).toString();
        // A new workbook already has a first sheet, numbered from 1, so the first entry takes it
        // over and renames it. Adding one for every entry would leave an extra sheet in front.
        Worksheet& s = i == 0 ? wb.sheet(1) : wb.addSheet(name);
        if (i == 0) s.setName(name);
        buildSheet(wb, s, o);
    }
    return wb;
}

} // namespace vantor::xlsxgen
