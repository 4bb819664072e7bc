// Names, passwords, addresses and typed values are entered through one
// service: the edit box appears over the area being edited, a transparent
// layer blocks the rest of the interface, and the caller's callback gets the
// text when the user confirms. One entry at a time.
#pragma once

#include <QRect>
#include <QWidget>

#include <cstdint>

// Flag bits of an entry.
inline constexpr std::uint16_t ENTRY_TOUCH_ACCEPTS = 0x8000; // a touch outside accepts
inline constexpr std::uint16_t ENTRY_ALLOW_EMPTY = 0x4000;   // an empty text is delivered
// A password or key: typed blind (one dot a character), never pre-filled,
// and the box is emptied when the entry closes.
inline constexpr std::uint16_t ENTRY_SECRET = 0x2000;
// Up to EditBox::LONG_CHARS characters instead of EditBox::MAX_CHARS.
inline constexpr std::uint16_t ENTRY_LONG = 0x1000;
inline constexpr std::uint16_t ENTRY_CODE_FREE_TEXT = 0xFFFF;

using TextEntryDone = void (*)(QWidget* target, std::uint16_t code, int small, void* user,
                               const char* text_utf8);

// area: where the box goes, in the top layer's coordinates; a null rect
// uses the target's own.
void text_entry_open(TextEntryDone on_done, const QRect& area, QWidget* target, std::uint16_t code,
                     std::uint16_t flags, void* user, const QString& initial_text);
void text_entry_accept();
void text_entry_cancel();
// Closes an open entry without delivering (before every page switch).
void text_entry_reset();
bool text_entry_is_open();
QWidget* text_entry_layer();
class EditBox;
EditBox* text_entry_box();

inline constexpr int ENTRY_TEXT_MAX = 255;
