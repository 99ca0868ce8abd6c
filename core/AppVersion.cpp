/*
 * Formats the version text once per object, from macros the build system has to define.
 */
#include "core/AppVersion.h"

namespace vantor {

TAppVersion::TAppVersion()
    : version_(QStringLiteral("%1.%2-%3")
                   .arg(VANTOR_VERSION_MAJOR)
                   .arg(VANTOR_VERSION_MINOR)
                   .arg(VANTOR_VERSION_PATCH)),
      build_(VANTOR_BUILD_NUMBER) {}

} // namespace vantor
