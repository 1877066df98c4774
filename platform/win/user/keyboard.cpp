#include "platform/win/user/keyboard.h"

namespace win {
namespace {

KeyModifiers current;
constexpr LPARAM kControlBit = LPARAM{1} << 40;
constexpr LPARAM kShiftBit = LPARAM{1} << 41;

}  // namespace

void SetKeyModifiers(KeyModifiers modifiers) { current = modifiers; }
KeyModifiers CurrentKeyModifiers() { return current; }

LPARAM KeyLParam(KeyModifiers modifiers) {
  return 1 | (modifiers.alt ? KF_ALTDOWN_LPARAM : 0) | (modifiers.control ? kControlBit : 0) |
         (modifiers.shift ? kShiftBit : 0);
}

KeyModifiers ModifiersOfKeyLParam(LPARAM lParam) {
  return {(lParam & kShiftBit) != 0, (lParam & kControlBit) != 0, (lParam & KF_ALTDOWN_LPARAM) != 0};
}

}  // namespace win

// Stands for GetKeyState: only the shift keys, as the message being handled was sent
// with them; every other key reads as up.
short GetKeyState(int virtualKey) {
  const win::KeyModifiers mods = win::CurrentKeyModifiers();
  const bool down = (virtualKey == static_cast<int>(VK_SHIFT) && mods.shift) ||
                    (virtualKey == static_cast<int>(VK_CONTROL) && mods.control) ||
                    (virtualKey == static_cast<int>(VK_MENU) && mods.alt);
  return down ? static_cast<short>(0x8000) : 0;
}
