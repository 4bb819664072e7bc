#include "ui/settings/sys_page.h"

#include "core/i18n/i18n.h"
#include "core/protocol/engine.h"
#include "ui/frame/ui_context.h"
#include "ui/res/resources.h"
#include "ui/settings/sys_subpages.h"
#include "ui/toolkit/image_label.h"
#include "ui/toolkit/page_stack.h"
#include "ui/toolkit/styled_button.h"

#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int TILE_WIDTH = 160;
constexpr int TILE_HEIGHT = 72;
constexpr int HEADER_BUTTON = 64;
constexpr qreal UNBUILT_OPACITY = 0.35;

struct Tile {
    const char* label;
    bool built;
};

// In grid order, three to a row. NETWORK, RESET, LOCK, RECORD, PHONES, INPUT
// and OUTPUT lead to pages this surface does not have yet: their tiles are
// shown greyed and take no clicks until those pages exist.
constexpr Tile TILES[SYS_TILES] = {
    {"NETWORK", false}, {"RESET", false},  {"LOCK", false},  {"RECORD", false}, {"PHONES", false},
    {"LANGUAGE", true}, {"VERSION", true}, {"INPUT", false}, {"OUTPUT", false},
};

struct SysPage {
    SysPageParts parts;
    PageStack* stack = nullptr;
} g;

void back_to_tiles() {
    page_stack_show(g.stack, g.parts.tile_panel);
}

void tile_clicked(int tile) {
    if (tile == SYS_TILE_LANGUAGE) {
        sys_language_show(g.parts);
        page_stack_show(g.stack, g.parts.language);
    } else if (tile == SYS_TILE_VERSION) {
        page_stack_show(g.stack, g.parts.version);
    }
}

QWidget* build_tiles(QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    grid->setSpacing(24);
    for (int i = 0; i < SYS_TILES; ++i) {
        auto* b = grad_button_create(panel);
        b->setFont(font_of_size(20));
        b->setFixedSize(TILE_WIDTH, TILE_HEIGHT);
        button_set_text(b, QString::fromUtf8(i18n_text(TILES[i].label)));
        if (TILES[i].built) {
            QObject::connect(b, &QAbstractButton::clicked, [i] { tile_clicked(i); });
        } else {
            b->setEnabled(false);
            auto* grey = new QGraphicsOpacityEffect(b);
            grey->setOpacity(UNBUILT_OPACITY);
            b->setGraphicsEffect(grey);
        }
        grid->addWidget(b, i / 3, i % 3);
        g.parts.tiles[i] = b;
    }
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

void create(PageFrame* page, int) {
    g.parts = {};
    g.parts.page = page;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    g.stack = page_stack_create(page);
    column->addWidget(g.stack);
    g.parts.tile_panel = build_tiles(g.stack);
    g.parts.language = sys_language_build(g.stack, g.parts, back_to_tiles);
    g.parts.version = sys_version_build(g.stack, g.parts, back_to_tiles);
    for (QWidget* w : {g.parts.tile_panel, g.parts.language, g.parts.version})
        page_stack_add(g.stack, w);
    back_to_tiles();
}

void on_show(PageFrame*) {
    back_to_tiles();
    if (Engine* e = ui_context().engine) send_text_query(*e, "DEVNAME=\nFW_VER=\nFW_BUILD=");
}

} // namespace

QBoxLayout* sys_subpage_header(QWidget* sub, const char* title, SysBack back,
                               QAbstractButton** button) {
    auto* column = new QVBoxLayout(sub);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    auto* b = grad_button_create(sub);
    if (title[0]) {
        b->setFont(font_of_size(18));
        b->setFixedSize(2 * HEADER_BUTTON, HEADER_BUTTON);
        button_set_text(b, QString::fromUtf8(i18n_text("Back")));
    } else {
        b->setFixedSize(HEADER_BUTTON, HEADER_BUTTON);
        auto* icon = new ImageLabel(b);
        icon->set_image("res/common/img_close.png", ui_color::WHITE);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        icon->setGeometry(b->rect());
    }
    QObject::connect(b, &QAbstractButton::clicked, [back] { back(); });
    header->addWidget(b);
    if (title[0]) {
        auto* label = new QLabel(QString::fromUtf8(i18n_text(title)), sub);
        label->setFont(font_of_size(22));
        white_text(label);
        header->addWidget(label);
    }
    header->addStretch(1);
    column->addLayout(header);
    *button = b;
    return column;
}

const PageDesc PAGE_DESC_SET_SYS = {
    PAGE_SET_SYS, "set_sys", create,  nullptr, on_show, nullptr,
    nullptr,      nullptr,   nullptr, nullptr, nullptr, nullptr,
};

const SysPageParts& sys_page_parts() {
    return g.parts;
}
