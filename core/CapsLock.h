#pragma once
// Whether Caps Lock is on, for the login's warning that the password is case-sensitive. On an X11 desktop the
// X server is asked; where no such question can be put (Wayland, the headless test platform) it counts as
// off. Tests replace the question with their own.
#include <functional>

namespace vantor {

bool CapsLockOn();

// Replaces the question (tests); an empty function restores the system's.
void setCapsLockQuery(std::function<bool()> query);

} // namespace vantor
