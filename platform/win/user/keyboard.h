// Virtual keys and the key state that the keyboard messages carry.
#pragma once

#include "platform/win/kernel/win_types.h"

constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F4 = 0x73;

// lParam bit of a key message sent with Alt held.
constexpr LPARAM KF_ALTDOWN_LPARAM = 1 << 29;

namespace win {

// The shift keys held with a key message.
struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
};

// A key message's lParam with the modifiers it was sent with kept
// (bit 29 Alt, as the platform's; bits 40 and 41 Ctrl and Shift, ours).
LPARAM KeyLParam(KeyModifiers modifiers);
KeyModifiers ModifiersOfKeyLParam(LPARAM lParam);

}  // namespace win
