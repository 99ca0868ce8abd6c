/*
 * Converts one column of a query's current row into Qt and C++ values. The value accessors build a
 * FieldReader, which locates the column's bytes in the row buffer the query has filled; they test
 * the null flag first and then choose a decoding by the column's kind. A null gives an empty, zero
 * or false result, while a kind or text that does not convert ends in cannot(), which throws
 * DbError. Blobs take a longer path: the row holds just an id, and the content is fetched from the
 * database inside the query's transaction.
 */
#include "platform/db/DbImpl.h"
#include "platform/db/Query.h"

#include <QLocale>
#include <cmath>
#include <cstring>
#include <limits>

namespace vantor::db {

namespace {

// Copies with memcpy because a position in a byte buffer need not suit the alignment of T, and
// reading through a cast pointer would be undefined.
template <class T> T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// "12345.67" for 1234567 at scale -2.
QString decimalText(int64_t v, int scale) {
    // Without decimals the number is printed as it is. Otherwise the digits are padded so that at
    // least one stands before the point: 5 at scale -2 becomes 005 and then 0.05.
    if (scale >= 0) return QString::number(v);
    const bool negative = v < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude has no
    // signed form.
    const uint64_t mag = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    QString digits = QString::number(mag).rightJustified(-scale + 1, QLatin1Char('0'));
    digits.insert(digits.size() + scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QDate decodeDate(ISC_DATE d) {
    unsigned y = 0, m = 0, day = 0;
    fb::util()->decodeDate(d, &y, &m, &day);
    return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(day));
}

QTime decodeTime(ISC_TIME t) {
    unsigned h = 0, m = 0, s = 0, frac = 0;
    fb::util()->decodeTime(t, &h, &m, &s, &frac);
    // Firebird counts fractions in ten-thousandths of a second, so 1234 becomes 123 milliseconds
    // and the last digit is dropped.
    return QTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s), static_cast<int>(frac / 10));
}

// Milliseconds appear only when they are not zero: half past eight reads 08:30:00, not
// 08:30:00.000.
QString timeText(const QTime& t) {
    return t.toString(t.msec() ? QStringLiteral("hh:mm:ss.zzz") : QStringLiteral("hh:mm:ss"));
}

} // namespace

// Reads one column of the current row. Kept in one place so that every accessor agrees on conversions.
class FieldReader {
public:
    // Refuses a disconnected database even for a column whose bytes are already in the buffer. The
    // reader keeps references into the query, so it must not outlive the accessor call that made
    // it.
    FieldReader(const Query::Impl& d, int index) : d_(d), c_(d.columns[index]) {
        if (!d.db || !d.db->att) throw DbError(QStringLiteral("The database is not connected."));
    }

    bool isNull() const {
        // With no current row every column counts as null, so accessors return their empty values
        // instead of interpreting whatever the buffer holds.
        if (!d_.hasRow) return true;
        return load<short>(d_.outBuf.data() + c_.nullOffset) != 0;
    }
    const unsigned char* data() const { return d_.outBuf.data() + c_.offset; }
    const Column& column() const { return c_; }

    int64_t scaledInt() const { // SMALLINT, INTEGER, BIGINT (scaled for NUMERIC)
        switch (c_.type) {
        case SQL_SHORT:
            return load<int16_t>(data());
        case SQL_LONG:
            return load<int32_t>(data());
        // Every type but the two above is read as eight bytes, so callers first check that the
        // kind is Integer or Decimal.
        default:
            return load<int64_t>(data());
        }
    }
    double floating() const {
        return c_.type == SQL_FLOAT ? static_cast<double>(load<float>(data())) : load<double>(data());
    }
    QByteArray rawText() const {
        if (c_.type == SQL_VARYING) {
            const unsigned short len = load<unsigned short>(data());
            // A VARCHAR starts with a two-byte length, and only that many of the bytes after it
            // belong to the value.
            return QByteArray(reinterpret_cast<const char*>(data()) + 2, len);
        }
        // A CHAR comes back at its full declared length with its padding; text() is the one that
        // strips it.
        return QByteArray(reinterpret_cast<const char*>(data()), static_cast<qsizetype>(c_.length));
    }
    QString text() const {
        if (c_.type == SQL_VARYING) {
            const unsigned short len = load<unsigned short>(data());
            return QString::fromUtf8(reinterpret_cast<const char*>(data()) + 2, len);
        }
        // CHAR: padded with blanks to its full length, which users never mean.
        const char* p = reinterpret_cast<const char*>(data());
        qsizetype len = c_.length;
        while (len > 0 && p[len - 1] == ' ')
            --len;
        return QString::fromUtf8(p, len);
    }
    QByteArray blob() const {
        if (!d_.tr || !d_.tr->tra)
            throw DbError(
                QStringLiteral("Field %1: a blob is read inside an active transaction.").arg(c_.name));
        ISC_QUAD id = load<ISC_QUAD>(data());
        // The accessors are const, but each Firebird call writes to the query's shared status
        // object, hence the cast.
        auto& st = const_cast<fb::Status&>(d_.st);
        return fb::guarded([&] {
            Firebird::IBlob* b = d_.db->att->openBlob(st.get(), d_.tr->tra, &id, 0, nullptr);
            QByteArray out;
            try {
                const unsigned char item = isc_info_blob_total_length;
                unsigned char info[16] = {};
                b->getInfo(st.get(), 1, &item, sizeof info, info);
                // The reply is the item byte, a two-byte length n and then the value in n bytes.
                // The total only reserves room in advance, so without it the loop below still
                // reads the whole blob.
                if (info[0] == isc_info_blob_total_length) {
                    const short n = static_cast<short>(isc_portable_integer(info + 1, 2));
                    out.reserve(static_cast<qsizetype>(isc_portable_integer(info + 3, n)));
                }
                unsigned char chunk[32768];
                for (;;) {
                    unsigned got = 0;
                    const int r = b->getSegment(st.get(), sizeof chunk, chunk, &got);
                    // A segment larger than chunk arrives over several calls, so the loop ends on
                    // no-data alone and appends as many bytes as each call reports in got.
                    if (r == Firebird::IStatus::RESULT_NO_DATA) break;
                    out.append(reinterpret_cast<const char*>(chunk), got);
                }
                b->close(st.get());
            } catch (...) {
                // A successful close() gives up the blob handle itself. After any failure it has
                // to be released here, before the error goes on to guarded().
                b->release();
                throw;
            }
            return out;
        });
    }
    // Being noreturn, it can end a switch branch in functions that must return a value.
    [[noreturn]] void cannot(const char* what) const {
        throw DbError(QStringLiteral("Field %1 cannot be read as %2.").arg(c_.name, QLatin1String(what)));
    }

private:
    const Query::Impl& d_;
    const Column& c_;
};

QString Field::name() const {
    return q_->impl_->columns[index_].name;
}
FieldType Field::type() const {
    return q_->impl_->columns[index_].kind;
}
int Field::scale() const {
    const Column& c = q_->impl_->columns[index_];
    return c.kind == FieldType::Decimal ? c.scale : 0;
}

bool Field::isNull() const {
    return FieldReader(*q_->impl_, index_).isNull();
}

QString Field::asString() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return {};
    const Column& c = r.column();
    switch (c.kind) {
    case FieldType::Text:
        // Character set 1 is mapped byte for byte, with neither UTF-8 decoding nor stripping of
        // CHAR blanks.
        return c.charSet == 1 ? QString::fromLatin1(r.rawText()) : r.text();
    case FieldType::Integer:
    case FieldType::Decimal:
        return decimalText(r.scaledInt(), c.scale);
    case FieldType::Float:
        // Gives the shortest digits that read back as the same double. A FLOAT column is widened
        // first, so a stored 0.1 shows as 0.10000000149011612.
        return QString::number(r.floating(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Date:
        return decodeDate(load<ISC_DATE>(r.data())).toString(Qt::ISODate);
    case FieldType::Time:
        return timeText(decodeTime(load<ISC_TIME>(r.data())));
    case FieldType::Timestamp: {
        const auto ts = load<ISC_TIMESTAMP>(r.data());
        return decodeDate(ts.timestamp_date).toString(Qt::ISODate) + QLatin1Char(' ') +
               timeText(decodeTime(ts.timestamp_time));
    }
    case FieldType::TextBlob:
    case FieldType::BinaryBlob:
        // Binary blobs are decoded as UTF-8 too; asBytes() returns the content unchanged.
        return QString::fromUtf8(r.blob());
    case FieldType::Boolean:
        return *r.data() ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

int64_t Field::asInt64() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return 0;
    const Column& c = r.column();
    switch (c.kind) {
    case FieldType::Integer:
        return r.scaledInt();
    case FieldType::Decimal: { // rounded half away from zero
        // Works on integers to avoid the rounding of doubles. At scale -2, -250 gives q = -2 and
        // rem = -50; twice 50 reaches 100, so the result is -3. For 249 the remainder doubles to
        // 98 and the result stays 2.
        const int64_t v = r.scaledInt();
        const int64_t p = Pow10(-c.scale);
        const int64_t q = v / p;
        const int64_t rem = v % p;
        return (2 * (rem < 0 ? -rem : rem) >= p) ? q + (v < 0 ? -1 : 1) : q;
    }
    case FieldType::Float: {
        const double v = std::round(r.floating());
        // The lower bound is exactly the smallest int64_t, while the upper one is one past the
        // largest and so excluded. The condition is written as a negation so that NaN, which fails
        // every comparison, is refused as well.
        if (!(v >= -9.2233720368547758e18 && v < 9.2233720368547758e18)) r.cannot("a whole number");
        return static_cast<int64_t>(v);
    }
    case FieldType::Boolean:
        return *r.data() ? 1 : 0;
    case FieldType::Text: {
        bool ok = false;
        // Only whole numbers convert: text such as 12.5, or empty text, throws, whereas a null has
        // already returned 0.
        const int64_t v = r.text().trimmed().toLongLong(&ok);
        if (!ok) r.cannot("a whole number");
        return v;
    }
    default:
        r.cannot("a whole number");
    }
}

int Field::asInt() const {
    // A null arrives here as 0 and passes. A value beyond 32 bits throws instead of being cut
    // down.
    const int64_t v = asInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw DbError(
            QStringLiteral("The value of field %1 (%2) does not fit an integer.").arg(name()).arg(v));
    return static_cast<int>(v);
}

Currency Field::asCurrency() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return {};
    const Column& c = r.column();
    // Currency reports an overflow without knowing the field, so it is caught here and rethrown
    // with the column's name and value. The DbError from cannot() is not caught and passes
    // straight through.
    try {
        switch (c.kind) {
        case FieldType::Integer:
        case FieldType::Decimal:
            return Currency::fromScaled(r.scaledInt(), c.scale);
        case FieldType::Float:
            return Currency::fromDouble(r.floating());
        case FieldType::Text:
            // Unreadable text gives an empty optional. cannot() does not return, so this case
            // never runs on into default.
            if (auto v = Currency::parse(r.text())) return *v;
            r.cannot("an amount");
        default:
            r.cannot("an amount");
        }
    } catch (const CurrencyOverflow&) {
        const QString value = c.kind == FieldType::Float  ? QString::number(r.floating(), 'f', 2)
                              : c.kind == FieldType::Text ? r.text()
                                                          : decimalText(r.scaledInt(), c.scale);
        throw DbError(
            QStringLiteral("The value of field %1 (%2) is outside the currency range.").arg(c.name, value));
    }
}

double Field::asDouble() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return 0;
    const Column& c = r.column();
    switch (c.kind) {
    case FieldType::Integer:
        return static_cast<double>(r.scaledInt());
    case FieldType::Decimal:
        // 12345 at scale -2 becomes 12345 / 100, the double nearest to 123.45; use asCurrency() or
        // asString() where that difference matters.
        return static_cast<double>(r.scaledInt()) / static_cast<double>(Pow10(-c.scale));
    case FieldType::Float:
        return r.floating();
    case FieldType::Boolean:
        return *r.data() ? 1 : 0;
    case FieldType::Text: {
        bool ok = false;
        const double v = r.text().trimmed().toDouble(&ok);
        if (!ok) r.cannot("a number");
        return v;
    }
    default:
        r.cannot("a number");
    }
}

QDate Field::asDate() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return {};
    switch (r.column().kind) {
    case FieldType::Date:
        return decodeDate(load<ISC_DATE>(r.data()));
    case FieldType::Timestamp:
        // The time of day is dropped without rounding, so 23:59 still belongs to the same day.
        return decodeDate(load<ISC_TIMESTAMP>(r.data()).timestamp_date);
    case FieldType::Text: {
        const QDate d = QDate::fromString(r.text().trimmed(), Qt::ISODate);
        if (!d.isValid()) r.cannot("a date");
        return d;
    }
    default:
        r.cannot("a date");
    }
}

QTime Field::asTime() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return {};
    switch (r.column().kind) {
    case FieldType::Time:
        return decodeTime(load<ISC_TIME>(r.data()));
    case FieldType::Timestamp:
        return decodeTime(load<ISC_TIMESTAMP>(r.data()).timestamp_time);
    // Text is refused here, although asDate() and asDateTime() both parse it.
    default:
        r.cannot("a time");
    }
}

QDateTime Field::asDateTime() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return {};
    switch (r.column().kind) {
    case FieldType::Timestamp: {
        const auto ts = load<ISC_TIMESTAMP>(r.data());
        return QDateTime(decodeDate(ts.timestamp_date), decodeTime(ts.timestamp_time));
    }
    case FieldType::Date:
        // A plain date becomes midnight at the start of that day.
        return QDateTime(decodeDate(load<ISC_DATE>(r.data())), QTime(0, 0));
    case FieldType::Text: {
        const QDateTime v = QDateTime::fromString(r.text().trimmed(), Qt::ISODateWithMs);
        if (!v.isValid()) r.cannot("a date and time");
        return v;
    }
    default:
        r.cannot("a date and time");
    }
}

QByteArray Field::asBytes() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return {};
    switch (r.column().kind) {
    case FieldType::TextBlob:
    case FieldType::BinaryBlob:
        return r.blob();
    case FieldType::Text:
        // The bytes are given as stored, so a CHAR keeps its trailing blanks.
        return r.rawText();
    default:
        // Other kinds give the UTF-8 bytes of their asString() form, for example 0.05 for a
        // decimal.
        return asString().toUtf8();
    }
}

bool Field::asBool() const {
    const FieldReader r(*q_->impl_, index_);
    if (r.isNull()) return false;
    switch (r.column().kind) {
    case FieldType::Boolean:
        return *r.data() != 0;
    case FieldType::Integer:
    case FieldType::Decimal:
        // The unscaled integer is enough to tell zero from non-zero: 0.01 at scale -2 is held as 1
        // and is true.
        return r.scaledInt() != 0;
    case FieldType::Text: {
        const QString t = r.text().trimmed().toUpper();
        if (t == u"1" || t == u"T" || t == u"TRUE" || t == u"Y" || t == u"YES") return true;
        // Blank text counts as false, but a word in neither list is an error, so a typing mistake
        // does not silently read as false.
        if (t.isEmpty() || t == u"0" || t == u"F" || t == u"FALSE" || t == u"N" || t == u"NO") return false;
        r.cannot("true or false");
    }
    default:
        r.cannot("true or false");
    }
}

} // namespace vantor::db
