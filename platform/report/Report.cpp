/*
 * Builds the description of a report: bands collect elements, and the helpers preset what each
 * kind needs and return the element for chained settings. Nothing is measured or drawn here. The
 * returned references, like find()'s pointer, lead into the band's own list, so adding another
 * element may leave them dangling.
 */
#include "platform/report/Report.h"

#include <stdexcept>

namespace vantor::report {

// Only the family and style hints are always taken over, so bold, italic and underline survive.
// With a pitch the size from reportFont() replaces the current one, so a later size() call would
// change the pitch.
Element& Element::family(const QString& layoutFamily) {
    const QFont f = reportFont(layoutFamily, font.pointSizeF());
    font.setFamily(f.family());
    font.setStyleHint(f.styleHint(), f.styleStrategy());
    if (charactersPerInch(layoutFamily)) { // a pitch fixes the size and the spacing
        font.setPointSizeF(f.pointSizeF());
        font.setLetterSpacing(f.letterSpacingType(), f.letterSpacing());
        font.setHintingPreference(f.hintingPreference());
    }
    return *this;
}

Element& Band::add(Element e) {
    elements.append(std::move(e));
    return elements.last();
}

Element& Band::make(ElementKind kind, const QRectF& rect) {
    Element e;
    e.kind = kind;
    e.rect = rect;
    return add(std::move(e));
}

Element& Band::label(const QString& text, const QRectF& rect) {
    Element& e = make(ElementKind::Label, rect);
    e.text = text;
    return e;
}

Element& Band::field(const QString& field, const QRectF& rect, const QString& format) {
    Element& e = make(ElementKind::Field, rect);
    // The field name doubles as the element's name; when two elements show the same field, find()
    // returns the first unless named() tells them apart.
    e.name = field;
    e.field = field;
    e.format = format;
    return e;
}

Element& Band::sum(const QString& field, const QRectF& rect, const QString& format, Aggregate aggregate) {
    // The parameter hides the method of the same name, hence this->.
    Element& e = this->field(field, rect, format);
    e.aggregate = aggregate;
    return e;
}

Element& Band::memo(const QString& text, const QRectF& rect) {
    Element& e = make(ElementKind::Memo, rect);
    e.text = text;
    return e;
}

Element& Band::memoField(const QString& field, const QRectF& rect) {
    Element& e = memo(QString(), rect);
    e.field = field;
    e.name = field;
    return e;
}

Element& Band::line(const QRectF& fromTo, qreal penWidth) {
    Element& e = make(ElementKind::Line, fromTo);
    e.penWidth = penWidth;
    return e;
}

Element& Band::box(const QRectF& rect, qreal penWidth) {
    Element& e = make(ElementKind::Box, rect);
    e.penWidth = penWidth;
    return e;
}

Element& Band::picture(const QString& file, const QRectF& rect) {
    Element& e = make(ElementKind::Picture, rect);
    e.text = file;
    return e;
}

Element& Band::picture(const QImage& image, const QRectF& rect) {
    Element& e = make(ElementKind::Picture, rect);
    e.image = image;
    return e;
}

Element& Band::qr(const QString& text, const QRectF& topLeft, int moduleSize, int quietZone) {
    Element& e = make(ElementKind::Qr, topLeft);
    e.text = text;
    e.moduleSize = moduleSize;
    e.quietZone = quietZone;
    return e;
}

Element& Band::system(SystemData what, const QRectF& rect, const QString& textOrFormat) {
    Element& e = make(ElementKind::System, rect);
    e.system = what;
    if (what == SystemData::Date || what == SystemData::Time || what == SystemData::DateTime)
        e.format = textOrFormat;
    else
        e.text = textOrFormat;
    return e;
}

Element* Band::find(const QString& name) {
    for (Element& e : elements)
        if (e.name == name) return &e;
    return nullptr;
}

QString BandContext::text(const QString& field, const QString& format) const {
    // Before the first row, or without rows, hooks get an empty string instead of a lookup at row
    // -1.
    return rows && row >= 0 ? rows->text(row, field, format) : QString();
}

Element& BandContext::element(const QString& name) {
    // The search runs in this print's copy, so changes do not carry over to later prints.
    if (Element* e = band.find(name)) return *e;
    throw std::out_of_range("No report element named " + name.toStdString());
}

Group& Report::addGroup(const QString& keyField) {
    Group g;
    g.keyField = keyField;
    // A new group becomes the innermost, so outer groups must be added first. Finish setting up
    // one group before adding the next, which may move the list and invalidate the reference.
    groups.append(std::move(g));
    return groups.last();
}

} // namespace vantor::report
