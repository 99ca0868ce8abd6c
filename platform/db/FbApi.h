#pragma once
// The Firebird client's entry points and the conversion of its errors into DbError. Private to platform/db.
#include "platform/db/DbError.h"

#include <firebird/Interface.h>

namespace vantor::db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// Firebird's message (every line), SQLCODE, SQLSTATE and first error code of a failed call.
DbError toDbError(Firebird::IStatus* status);
[[noreturn]] void rethrow(const Firebird::FbException& e);

// One status object, reused for every call an owner makes; a failed call throws FbException.
class Status {
public:
    Status() : status_(master()->getStatus()), wrapper_(status_) {}
    ~Status() { status_->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    Firebird::ThrowStatusWrapper wrapper_;
};

// Runs f, turning a Firebird exception into DbError.
template <class F> decltype(auto) guarded(F&& f) {
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        rethrow(e);
    }
}

// Builds a parameter block (DPB, SPB or TPB) and disposes of it.
class Xpb {
public:
    Xpb(unsigned kind);
    ~Xpb();
    Xpb(const Xpb&) = delete;
    Xpb& operator=(const Xpb&) = delete;
    void tag(unsigned char t);
    void integer(unsigned char t, int v);
    void byte(unsigned char t, unsigned char v); // a one-byte value (a service's mode switches)
    void string(unsigned char t, const QString& v);
    unsigned length();
    const unsigned char* buffer();

private:
    Status st_;
    Firebird::IXpbBuilder* b_;
};

} // namespace vantor::db::fb
