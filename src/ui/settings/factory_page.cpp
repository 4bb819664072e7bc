/*
 * Builds the factory page's two buttons; a click writes one level into every fader and send word
 * listed in FADERS and SENDS. set_every_level walks both tables through param_id. set_level reads
 * each word from the page store and writes it back with only its level bits replaced, through
 * level_word_with. The page keeps its parts in one file-wide record that each create resets and
 * factory_page_parts hands out.
 */
#include "ui/settings/factory_page.h"

#include "core/channels/channel_table.h"
#include "core/params/value_kind.h"
#include "ui/pages/page_params.h"
#include "ui/res/resources.h"
#include "ui/toolkit/styled_button.h"

#include <QHBoxLayout>

namespace {

// The level words the buttons set, beyond every fader: by family, the
// slots of each channel.
struct SlotRun {
    ChannelType type;
    unsigned channels;
    unsigned first, last;
};
// Each run covers slots first to last inclusive, for every channel of its type. The first run, for
// example, touches slots 13 to 26, which is 14 words per input.
constexpr SlotRun SENDS[] = {
    {CH_INPUT, INPUT_COUNT, 13, 26},     // the AUX sends
    {CH_INPUT, INPUT_COUNT, 33, 36},     // the effect sends
    {CH_EFFECT, EFFECT_COUNT, 183, 196}, // the effect returns' AUX sends
};
struct Faders {
    ChannelType type;
    unsigned first, count;
};
// Each entry covers channels first to first+count-1 at their ALIAS_LEVEL slot. The bus entries
// take buses 0 to 13, then two buses starting at MAIN_LEFT_BUS.
constexpr Faders FADERS[] = {
    {CH_INPUT, 0, INPUT_COUNT}, {CH_EFFECT, 0, EFFECT_COUNT}, {CH_BUS, 0, 14},
    {CH_BUS, MAIN_LEFT_BUS, 2}, {CH_DCA, 0, DCA_COUNT},
};

struct FactoryPage {
    FactoryPageParts parts;
} g;

// Sets the level bits of a word, keeping its switches.
void set_level(ParamId id, std::uint16_t level) {
    page_write(id, level_word_with(page_get(id), level));
}

void set_every_level(std::uint16_t level) {
    for (const Faders& f : FADERS)
        for (unsigned i = f.first; i < f.first + f.count; ++i)
            set_level(param_id(f.type, i, ALIAS_LEVEL), level);
    for (const SlotRun& r : SENDS)
        for (unsigned i = 0; i < r.channels; ++i)
            for (unsigned slot = r.first; slot <= r.last; ++slot)
                set_level(param_id(r.type, i, slot), level);
}

GradButton* button(QWidget* parent, const char* text, std::uint16_t level) {
    auto* b = grad_button_create(parent);
    b->setFont(font_of_size(20));
    b->setFixedSize(240, 80);
    button_set_text(b, QString::fromUtf8(text));
    // The level is captured by value, so each button writes the same level on every click.
    QObject::connect(b, &QAbstractButton::clicked, [level] { set_every_level(level); });
    return b;
}

void create(PageFrame* page, int) {
    // Cleared first, so no pointer from a page built earlier survives a rebuild.
    g.parts = {};
    g.parts.page = page;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(48);
    row->addStretch(1);
    // The factory's own labels, in Chinese whatever the language.
    g.parts.open_all = button(page, "打开所有音量", LEVEL_0DB);
    g.parts.close_all = button(page, "关闭所有音量", 0);
    row->addWidget(g.parts.open_all, 0, Qt::AlignTop);
    row->addWidget(g.parts.close_all, 0, Qt::AlignTop);
    row->addStretch(1);
}

} // namespace

const PageDesc PAGE_DESC_FACTORY_MODE = {
    PAGE_FACTORY_MODE, "factory_mode", create,  nullptr, nullptr, nullptr,
    nullptr,           nullptr,        nullptr, nullptr, nullptr, nullptr,
};

const FactoryPageParts& factory_page_parts() {
    return g.parts;
}
