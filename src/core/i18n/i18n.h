// The user-interface languages: every English text a page shows passes
// through i18n_text, which returns the text in the language chosen at start.
#pragma once

struct LangPhrase {
    const char* key; // the exact English text, placeholders and line breaks included
    const char* text;
};

struct LangPack {
    const char* locale;        // "en", "zh-cn"
    const LangPhrase* phrases; // ended by a null key; null for the base language
};

extern const LangPack LANG_EN;
extern const LangPack LANG_ZH_CN;
// The packs in search order, ended by null: English first.
extern const LangPack* const LANG_PACKS[];

// Stores the pack list and makes its first pack current; -1 (and nothing
// changes) for a null or empty list.
int i18n_init(const LangPack* const* packs);
// Makes the first pack with exactly this locale current; -1 when none.
int i18n_set_locale(const char* name);
// The text to show for an English key: a translation, or the key itself.
const char* i18n_text(const char* key);
// The number of phrases of a pack.
int i18n_phrase_count(const LangPack& pack);
