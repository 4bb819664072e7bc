/*
 * Shows a white box with one star per byte of the text it holds. A click opens a blind text entry
 * that starts empty, and the entered text must pass the optional check before it replaces the old
 * text. Before the string is emptied, each of its bytes is overwritten with zero. This happens on
 * every replacement and on destruction.
 */
#include "ui/settings/secret_field.h"

#include "core/net/net_address.h"
#include "core/protocol/text_command.h"
#include "ui/entry/text_entry.h"
#include "ui/res/resources.h"
#include "ui/settings/dialog_parts.h"
#include "ui/toolkit/press_watch.h"

#include <QHBoxLayout>

#include <algorithm>

namespace {
constexpr int FIELD_HEIGHT = 44;
} // namespace

SecretField::SecretField(QWidget* parent, SecretCheck check, bool long_key)
    : Box(parent), check_(check), long_key_(long_key) {
    set_style_record({255, ui_color::WHITE, 6, 0, ui_color::WHITE, 255});
    setFixedHeight(FIELD_HEIGHT);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    stars_ = new QLabel(this);
    stars_->setFont(font_of_size(20));
    stars_->setStyleSheet("color: black;");
    stars_->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(stars_);
    click_watch(
        this,
        [](QWidget* w, void*) {
            auto* f = static_cast<SecretField*>(w);
            // Empty input is allowed; ENTRY_LONG is added only for fields made with long_key.
            const std::uint16_t flags = ENTRY_TOUCH_ACCEPTS | ENTRY_ALLOW_EMPTY | ENTRY_SECRET |
                                        (f->long_key_ ? ENTRY_LONG : 0);
            // The empty QString is the starting text, so the entry never shows the current secret.
            text_entry_open(entered, QRect(), f, ENTRY_CODE_FREE_TEXT, flags, nullptr, QString());
        },
        nullptr);
}

SecretField::~SecretField() {
    clear();
}

void SecretField::entered(QWidget* target, std::uint16_t, int, void*, const char* text) {
    auto* f = static_cast<SecretField*>(target);
    // With no check, any text is taken; a rejection leaves text_ and the stars as they were.
    if (const char* why = f->check_ ? f->check_(text) : nullptr) {
        dialog_refuse(why);
        return;
    }
    f->set_text(text);
}

void SecretField::set_text(std::string_view text) {
    clear();
    text_.assign(text);
    // This counts bytes, so a multi-byte UTF-8 character shows as several stars.
    stars_->setText(QString(static_cast<int>(text_.size()), QLatin1Char('*')));
}

void SecretField::clear() {
    // Zeroing first overwrites the characters in the string's own buffer, rather than only setting
    // its length to zero.
    std::fill(text_.begin(), text_.end(), '\0');
    text_.clear();
    stars_->clear();
}

const char* secret_password_check(std::string_view text) {
    switch (text_password_check(text)) {
    case PASSWORD_TOO_LONG:
        return "Password length must not exceed 8 characters.";
    case PASSWORD_SPACE:
        return "Password cannot contain spaces.";
    case PASSWORD_NOT_ASCII:
        return "A password is letters, digits and signs only!";
    default:
        return nullptr;
    }
}

const char* secret_key_check(std::string_view text) {
    // Empty passes (an open network); any other text must pass net_key_ok.
    return text.empty() || net_key_ok(text) ? nullptr
                                            : "A key is 8 to 63 letters, digits or signs!";
}
