/*
 * A global pack list and a current pack are shared by all four functions. i18n_init must succeed
 * before i18n_set_locale can. i18n_text searches the current pack's phrases. A pack without
 * phrases that is not first falls back to the first pack's phrases, and the key itself comes back
 * when nothing matches.
 */
#include "core/i18n/i18n.h"

#include <cstring>

namespace {

const LangPack* const* g_packs = nullptr;
const LangPack* g_current = nullptr;

const char* lookup(const LangPhrase* phrases, const char* key) {
    for (const LangPhrase* p = phrases; p->key; ++p)
        if (p->text && std::strcmp(p->key, key) == 0) return p->text;
    return key;
}

} // namespace

const LangPack LANG_EN = {"en", nullptr};
const LangPack* const LANG_PACKS[] = {&LANG_EN, &LANG_ZH_CN, nullptr};

int i18n_init(const LangPack* const* packs) {
    if (!packs || !packs[0]) return -1;
    g_packs = packs;
    g_current = packs[0];
    return 0;
}

int i18n_set_locale(const char* name) {
    if (!g_packs || !name) return -1;
    for (const LangPack* const* p = g_packs; *p; ++p) {
        if (std::strcmp((*p)->locale, name) == 0) {
            g_current = *p;
            return 0;
        }
    }
    return -1;
}

const char* i18n_text(const char* key) {
    if (!g_current || !key) return key;
    if (g_current->phrases) return lookup(g_current->phrases, key);
    // For the base pack, whose phrases are null, the key is returned at once without any search.
    if (g_current == g_packs[0] || !g_packs[0]->phrases) return key;
    return lookup(g_packs[0]->phrases, key);
}

int i18n_phrase_count(const LangPack& pack) {
    int n = 0;
    for (const LangPhrase* p = pack.phrases; p && p->key; ++p)
        ++n;
    return n;
}
