#pragma once

#include <cstdint>

namespace ktv {

// Windows names the letter and digit keys by virtual-key codes: the letter on the key in a Latin
// layout, and in any other layout (Cyrillic, Greek) the letter the US layout puts there, so that
// Ctrl+C stays on the same key. This gives that name for a key event's native codes, as the
// Qt::Key of the capital letter or digit (Key_A to Key_Z, Key_0 to Key_9; the same numbers as the
// characters), or 0 when the key is none of those or the codes are not known (a made-up event).
//
// On Windows that is the event's virtual key. Elsewhere it is the US layout's letter at the key's
// place on the keyboard, read from the scan code, which X11 and Wayland give as the kernel's key
// code plus 8: meant for when the layout's own key is not a Latin letter or digit.
int LatinKeyAtKey(std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey);

}  // namespace ktv
