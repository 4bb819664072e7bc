// A channel's card on the overview, and its fader dragged as a hand would:
// pressed on its knob, moved up in steps to the top (+10 dB) and released.
#pragma once

#include "core/channels/channel_table.h"
#include "ui/frame/navigation.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/channel_card.h"
#include "ui/widgets/fader.h"

#include <QTest>

// A channel's card with the overview of its bank shown, or null.
inline ChannelCard* shown_card(ChannelType type, unsigned index) {
    const int code = static_cast<int>(channel_code(type, index));
    close_editor(code);
    return brief_card_of(code);
}

// False when the card is not there.
inline bool drag_card_fader_to_top(ChannelType type, unsigned index) {
    ChannelCard* card = shown_card(type, index);
    if (!card) return false;
    Fader* f = card->fader();
    const QPoint knob = f->knob_rect().center();
    QTest::mousePress(f, Qt::LeftButton, {}, knob);
    for (int y = knob.y(); y > 0; y -= 20)
        QTest::mouseMove(f, QPoint(knob.x(), y));
    QTest::mouseMove(f, QPoint(knob.x(), 0));
    QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(knob.x(), 0));
    return true;
}
