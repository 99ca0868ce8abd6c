/*
 * Hands out Firebird's client interfaces, each fetched once and then kept for the process, and
 * turns the status of a failed call into a DbError. A call made through guarded() reaches
 * rethrow() when Firebird throws, and rethrow() builds its error with toDbError(). Xpb fills a
 * parameter block through its own status object; read buffer() and length() together, after the
 * last insert.
 */
#include "platform/db/FbApi.h"

#include <QString>

namespace vantor::db::fb {

Firebird::IMaster* master() {
    static Firebird::IMaster* m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util() {
    static Firebird::IUtil* u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider() {
    static Firebird::IProvider* p = master()->getDispatcher();
    return p;
}

DbError toDbError(Firebird::IStatus* status) {
    char text[4096];
    const unsigned n = util()->formatStatus(text, sizeof text, status);
    // The length is capped at the buffer size, so a longer report never makes fromUtf8 read past
    // text.
    QString message =
        QString::fromUtf8(text, static_cast<qsizetype>(qMin<unsigned>(n, sizeof text))).trimmed();
    const ISC_STATUS* errors = status->getErrors();
    const int sqlCode = static_cast<int>(isc_sqlcode(errors));
    char state[6] = {};
    fb_sqlstate(state, errors);
    // The status vector starts with a tag; the next entry is taken as the error code only when
    // that tag marks one, otherwise the code is 0.
    const long gds = (errors[0] == isc_arg_gds) ? static_cast<long>(errors[1]) : 0;
    if (message.isEmpty()) message = QStringLiteral("Unknown database error.");
    return DbError(message, sqlCode, QString::fromLatin1(state), gds);
}

void rethrow(const Firebird::FbException& e) {
    throw toDbError(e.getStatus());
}

Xpb::Xpb(unsigned kind) {
    b_ = guarded([&] { return util()->getXpbBuilder(st_.get(), kind, nullptr, 0); });
}

Xpb::~Xpb() {
    b_->dispose();
}

void Xpb::tag(unsigned char t) {
    guarded([&] { b_->insertTag(st_.get(), t); });
}

void Xpb::integer(unsigned char t, int v) {
    guarded([&] { b_->insertInt(st_.get(), t, v); });
}

void Xpb::byte(unsigned char t, unsigned char v) {
    guarded([&] { b_->insertBytes(st_.get(), t, &v, 1); });
}

void Xpb::string(unsigned char t, const QString& v) {
    const QByteArray bytes = v.toUtf8();
    guarded([&] { b_->insertString(st_.get(), t, bytes.constData()); });
}

unsigned Xpb::length() {
    return guarded([&] { return b_->getBufferLength(st_.get()); });
}

const unsigned char* Xpb::buffer() {
    return guarded([&] { return b_->getBuffer(st_.get()); });
}

} // namespace vantor::db::fb
