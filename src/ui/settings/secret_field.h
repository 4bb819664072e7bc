// A tappable field for a password or a key: typed blind through the text
// entry, never pre-filled, shown as one "*" a character. What the device
// cannot hold is refused with a red toast and the old text stays. The text
// is wiped, not merely dropped, when cleared.
#pragma once

#include "ui/toolkit/box.h"

#include <QLabel>

#include <string>
#include <string_view>

// The English refusal of a text, or null when it is taken.
using SecretCheck = const char* (*)(std::string_view text);

class SecretField : public Box {
  public:
    SecretField(QWidget* parent, SecretCheck check, bool long_key);
    ~SecretField() override;
    const std::string& text() const { return text_; }
    void set_text(std::string_view text); // as if typed and taken
    void clear();

  private:
    static void entered(QWidget* target, std::uint16_t, int, void*, const char* text);
    SecretCheck check_;
    bool long_key_;
    std::string text_;
    QLabel* stars_;
};

// The surface password's refusals: longer than 8, a space, not ASCII.
const char* secret_password_check(std::string_view text);
// A Wi-Fi key's refusal: none (an open network) or 8 to 63 printable
// characters.
const char* secret_key_check(std::string_view text);
