#include "ui/pages/brief_fader_look.h"

#include "core/i18n/i18n.h"
#include "ui/res/resources.h"
#include "ui/toolkit/colors.h"
#include "ui/toolkit/styled_button.h"
#include "ui/widgets/fader.h"
#include "ui/widgets/fader_strip.h"

#include <QLabel>

namespace {

constexpr int FADER_X_OFFSET = 6;

// A wide value, a centred fader with white ticks.
void big_value(FaderStrip* s) {
    s->value_label()->setFont(font_16());
    FaderLook look = s->fader()->look();
    look.centred = true;
    look.x_offset = FADER_X_OFFSET;
    look.tick_color = ui_color::WHITE;
    s->fader()->set_look(look);
}

} // namespace

void fader_look_channel(FaderStrip* s) {
    // A row holds as many strips as its bank has, whatever their parts ask.
    s->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void fader_look_send(FaderStrip* s) {
    fader_look_channel(s);
    big_value(s);
    fader_set_mode(s->fader(), FADER_MODE_0DB);
    grad_button_set_scheme(s->mute_button(), SCHEME_SOLO);
    button_set_text(s->mute_button(), QString::fromUtf8(i18n_text("POS")));
    button_set_text(s->solo_button(), QString::fromUtf8(i18n_text("PRE")));
    for (GradButton* b : {s->mute_button(), s->solo_button()})
        b->setFont(font_10());
}

void fader_look_main(FaderStrip* s, const QString& name) {
    fader_look_channel(s);
    big_value(s);
    // The side column leaves the pair too short for a legible scale.
    FaderLook look = s->fader()->look();
    look.show_labels = false;
    s->fader()->set_look(look);
    button_set_text(s->name_button(), name);
}
