/*
 * Packs the modifiers into a key message's lParam and reads them back; bits 40 and 41 need a
 * 64-bit LPARAM.
 */
#include "platform/win/user/keyboard.h"

namespace win {
namespace {

constexpr LPARAM kControlBit = LPARAM{1} << 40;
constexpr LPARAM kShiftBit = LPARAM{1} << 41;

}  // namespace

LPARAM KeyLParam(KeyModifiers modifiers) {
  // The 1 is the repeat count in the low word.
  return 1 | (modifiers.alt ? KF_ALTDOWN_LPARAM : 0) | (modifiers.control ? kControlBit : 0) |
         (modifiers.shift ? kShiftBit : 0);
}

KeyModifiers ModifiersOfKeyLParam(LPARAM lParam) {
  return {(lParam & kShiftBit) != 0, (lParam & kControlBit) != 0, (lParam & KF_ALTDOWN_LPARAM) != 0};
}

}  // namespace win
