#include "core/CapsLock.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>

namespace vantor {
namespace {

std::function<bool()>& query() {
    static std::function<bool()> q;
    return q;
}

#if QT_CONFIG(xcb)
// Asks the X server for the keyboard's indicator lights; Caps Lock is the first. The X library is the one the
// desktop's platform plugin already loaded, so the program does not link against it.
bool x11CapsLockOn() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return false;
    using GetIndicatorState = int (*)(Display*, unsigned int, unsigned int*);
    static void* lib = dlopen("libX11.so.6", RTLD_LAZY);
    static auto fn = lib ? reinterpret_cast<GetIndicatorState>(dlsym(lib, "XkbGetIndicatorState")) : nullptr;
    if (!fn) return false;
    constexpr unsigned int kUseCoreKeyboard = 0x0100;
    unsigned int state = 0;
    if (fn(x11->display(), kUseCoreKeyboard, &state) != 0) return false;
    return (state & 1u) != 0;
}
#endif

} // namespace

bool CapsLockOn() {
    if (query()) return query()();
#if QT_CONFIG(xcb)
    return x11CapsLockOn();
#else
    return false;
#endif
}

void setCapsLockQuery(std::function<bool()> q) {
    query() = std::move(q);
}

} // namespace vantor
