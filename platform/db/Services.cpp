#include "platform/db/Services.h"

#include "platform/db/FbApi.h"

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace vantor::db {

namespace {

// Attaches to the service manager, starts one action and hands its output to `progress` line by line until
// the engine reports the end. A failure of the action comes back from the query that reads its output.
Firebird::IService* attach(fb::Status& st, const ServiceLogin& login) {
    fb::Xpb spb(Firebird::IXpbBuilder::SPB_ATTACH);
    if (!login.userName.isEmpty()) spb.string(isc_spb_user_name, login.userName);
    if (!login.password.isEmpty()) spb.string(isc_spb_password, login.password);
    const QByteArray name = (login.server.isEmpty() ? QStringLiteral("service_mgr")
                                                    : login.server + QStringLiteral(":service_mgr"))
                                .toUtf8();
    return fb::provider()->attachServiceManager(st.get(), name.constData(), spb.length(), spb.buffer());
}

// The embedded engine runs the service inside this process, and when a backup file breaks off it asks on the
// console for the next volume and waits for an answer on standard input (a terminal the program was started
// from would hold the restore until someone pressed Enter there). Meanwhile standard input reads from
// /dev/null, so the question gets an empty answer at once and the service ends with the file incomplete.
class StdinFromNull {
public:
    StdinFromNull() : saved_(::dup(STDIN_FILENO)) {
        const int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0) {
            ::dup2(null, STDIN_FILENO);
            ::close(null);
        }
    }
    ~StdinFromNull() {
        if (saved_ >= 0) {
            ::dup2(saved_, STDIN_FILENO);
            ::close(saved_);
        }
        std::clearerr(stdin);
    }
    StdinFromNull(const StdinFromNull&) = delete;
    StdinFromNull& operator=(const StdinFromNull&) = delete;

private:
    int saved_;
};

void runService(const ServiceLogin& login, fb::Xpb& action, const ServiceProgress& progress) {
    std::optional<StdinFromNull> quietConsole;
    if (login.server.isEmpty()) quietConsole.emplace();
    fb::Status st;
    fb::guarded([&] {
        Firebird::IService* svc = attach(st, login);
        try {
            svc->start(st.get(), action.length(), action.buffer());
            const unsigned char items[] = {isc_info_svc_line};
            unsigned char out[16384];
            for (;;) {
                svc->query(st.get(), 0, nullptr, sizeof items, items, sizeof out, out);
                if (out[0] != isc_info_svc_line) break;
                const unsigned len = static_cast<unsigned>(isc_portable_integer(out + 1, 2));
                if (len == 0) break; // the action has finished
                if (progress) progress(QString::fromUtf8(reinterpret_cast<const char*>(out) + 3, len));
            }
            svc->detach(st.get());
        } catch (...) {
            svc->release();
            throw;
        }
    });
}

void runUserAction(const ServiceLogin& login, unsigned char actionTag, const QString& userName,
                   const QString* password) {
    fb::Xpb action(Firebird::IXpbBuilder::SPB_START);
    action.tag(actionTag);
    action.string(isc_spb_sec_username, userName);
    if (password) action.string(isc_spb_sec_password, *password);
    runService(login, action, {});
}

} // namespace

void checkServiceLogin(const ServiceLogin& login) {
    fb::Status st;
    fb::guarded([&] {
        Firebird::IService* svc = attach(st, login);
        try {
            svc->detach(st.get());
        } catch (...) {
            svc->release();
            throw;
        }
    });
}

void addUser(const ServiceLogin& login, const QString& userName, const QString& password) {
    runUserAction(login, isc_action_svc_add_user, userName, &password);
}

void changeUserPassword(const ServiceLogin& login, const QString& userName, const QString& password) {
    runUserAction(login, isc_action_svc_modify_user, userName, &password);
}

void deleteUser(const ServiceLogin& login, const QString& userName) {
    runUserAction(login, isc_action_svc_delete_user, userName, nullptr);
}

void backupDatabase(const ServiceLogin& login, const QString& database, const QString& backupFile,
                    const ServiceProgress& progress) {
    fb::Xpb action(Firebird::IXpbBuilder::SPB_START);
    action.tag(isc_action_svc_backup);
    action.string(isc_spb_dbname, database);
    action.string(isc_spb_bkp_file, backupFile);
    action.tag(isc_spb_verbose);
    runService(login, action, progress);
}

void sweepDatabase(const ServiceLogin& login, const QString& database) {
    fb::Xpb action(Firebird::IXpbBuilder::SPB_START);
    action.tag(isc_action_svc_repair);
    action.string(isc_spb_dbname, database);
    action.integer(isc_spb_options, isc_spb_rpr_sweep_db);
    runService(login, action, {});
}

void setForcedWrites(const ServiceLogin& login, const QString& database, bool on) {
    fb::Xpb action(Firebird::IXpbBuilder::SPB_START);
    action.tag(isc_action_svc_properties);
    action.string(isc_spb_dbname, database);
    action.byte(isc_spb_prp_write_mode, on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async);
    runService(login, action, {});
}

void restoreDatabase(const ServiceLogin& login, const QString& backupFile, const QString& database,
                     bool replace, const ServiceProgress& progress) {
    fb::Xpb action(Firebird::IXpbBuilder::SPB_START);
    action.tag(isc_action_svc_restore);
    action.string(isc_spb_bkp_file, backupFile);
    action.string(isc_spb_dbname, database);
    action.integer(isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
    action.tag(isc_spb_verbose);
    runService(login, action, progress);
}

} // namespace vantor::db
