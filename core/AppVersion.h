#pragma once
// Version and build of the running program, from the build system: Version "major.minor-patch", Build the
// build number (1.0.0 build 2116 gives "1.0-0" and 2116).
#include <QString>

namespace vantor {

class TAppVersion {
public:
    TAppVersion();
    QString Version() const { return version_; }
    int Build() const { return build_; }

private:
    QString version_;
    int build_ = 0;
};

} // namespace vantor
