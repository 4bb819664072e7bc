/*
 * Lists every page descriptor of the build in one table and registers them in table order. The
 * registry is initialised before the first descriptor is added, so the frame finds exactly these
 * pages after page_registry_init_built returns.
 */
#include "ui/registry/page_registry.h"

#include "ui/editors/dca_editor.h"
#include "ui/editors/effect_editor.h"
#include "ui/editors/input_editor.h"
#include "ui/editors/output_editor.h"
#include "ui/frame/editor_container.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/page.h"
#include "ui/media/player_page.h"
#include "ui/pages/brief_channel.h"
#include "ui/pages/brief_fader.h"
#include "ui/scenes/scene_page.h"
#include "ui/settings/copy_page.h"
#include "ui/settings/factory_page.h"
#include "ui/settings/group_page.h"
#include "ui/settings/lamp_page.h"
#include "ui/settings/mapping_page.h"
#include "ui/settings/network_page.h"
#include "ui/settings/phones_page.h"
#include "ui/settings/record_page.h"
#include "ui/settings/setting_page.h"
#include "ui/settings/signal_page.h"
#include "ui/settings/sys_page.h"

namespace {
// Table order is the order of the page_registry_add calls.
const PageDesc* const BUILT_PAGES[] = {
    &PAGE_DESC_HOME,           &PAGE_DESC_BRIEF_CONT,
    &PAGE_DESC_EDIT_CONT,      &PAGE_DESC_BRIEF_CHANNEL,
    &PAGE_DESC_EDIT_INPUT,     &PAGE_DESC_EDIT_OUTPUT,
    &PAGE_DESC_EDIT_DCA,       &PAGE_DESC_EDIT_EFX,
    &PAGE_DESC_BRIEF_FADER,    &PAGE_DESC_PLAYER,
    &PAGE_DESC_SETTING,        &PAGE_DESC_SET_SCENE,
    &PAGE_DESC_SET_COPY,       &PAGE_DESC_SET_SYS,
    &PAGE_DESC_SET_MUTE_GROUP, &PAGE_DESC_SET_PHANTOM_GROUP,
    &PAGE_DESC_SIGNAL,         &PAGE_DESC_LAMP,
    &PAGE_DESC_FACTORY_MODE,   &PAGE_DESC_SET_INPUT,
    &PAGE_DESC_SET_OUTPUT,     &PAGE_DESC_SET_RECORD,
    &PAGE_DESC_SET_PHONES,     &PAGE_DESC_NETWORK,
};
}

void page_registry_init_built() {
    page_registry_init();
    for (const PageDesc* d : BUILT_PAGES)
        page_registry_add(d);
}
