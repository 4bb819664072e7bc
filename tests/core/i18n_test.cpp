/*
 * Tests the translation layer. i18n_init takes a null-terminated list of language packs,
 * i18n_set_locale picks one by exact name, and i18n_text returns the current pack's text for a key
 * or the key pointer itself. The fixture reinitialises with the built-in LANG_PACKS before each
 * test, because the selected locale is shared state that would otherwise carry over between tests.
 */
#include "core/i18n/i18n.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class I18nTest : public ::testing::Test {
  protected:
    I18nTest() { i18n_init(LANG_PACKS); }
};

// English hands back the very pointer passed in, so EXPECT_EQ compares addresses, not text.
TEST_F(I18nTest, EnglishReturnsTheKeyItself) {
    const char* key = "MUTE";
    EXPECT_EQ(i18n_text(key), key);
    EXPECT_EQ(i18n_set_locale("en"), 0);
    EXPECT_EQ(i18n_text(key), key);
}

TEST_F(I18nTest, ChineseTranslatesKnownKeysOnly) {
    ASSERT_EQ(i18n_set_locale("zh-cn"), 0);
    // Only exact keys translate; a difference in case or a trailing space, or a key the pack
    // lacks, comes back unchanged.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"MUTE", "静音"},
        {"DCA%d", "DCA%d"},
        {"Mute ", "Mute "},
        {"muted", "muted"},
        {"Are you sure to turn on the phantom power?", "确认要打开48V吗？"},
        {"LINK L&R", "联调(L&R)"},
        {"Phone: %s", "监听: %s"},
        {"Player", "U盘播放"},
        {"LAN", "有线网线"},
        {"Factory reset in progress...\nPlease wait for a few seconds.(%u)",
         "正在恢复出厂设置.\n请稍候...(%u)"},
        {"CALLING SCENE %d...", "调用场景%d..."},
        {"IMPORT TO SCENE %d...", "导入到场景%d..."},
        {"EXPORT FROM SCENE %d...", "从场景%d导出..."},
        {"Name:%s", "通道名:%s"},
        {"Frequency\n%s", "频率\n%s"},
        {"Volume\n%s", "音量\n%s"},
        {"New Password:", "New Password:"},
        {"Confirm Password:", "Confirm Password:"},
        {"REVERB GATE", "门限混响"},
        {"GATE REVERB", "门限混响"},
        {"SLOPE", "斜率"},
        {"BUTTER\nWORTH", "巴特沃斯"},
        {"LINKWITZ\n-RILEY", "林克-瑞尔"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(i18n_text(c.key), c.text) << c.key;
    // The mixer's 218 phrases and the surface's own.
    EXPECT_EQ(i18n_phrase_count(LANG_ZH_CN), 328);
}

// Every translation keeps its key's printf placeholders, in order, so that a
// translated format string never reads the wrong argument.
TEST_F(I18nTest, TranslationsKeepTheirPlaceholders) {
    // Collects the character after each percent sign; checking c[1] first keeps a trailing percent
    // from stepping past the terminator.
    const auto placeholders = [](const char* s) {
        std::string p;
        for (const char* c = s; *c; ++c)
            if (*c == '%' && c[1]) p += *++c;
        return p;
    };
    // Walks the pack's phrase table up to the entry with a null key.
    for (const LangPhrase* p = LANG_ZH_CN.phrases; p->key; ++p) {
        ASSERT_NE(p->text, nullptr);
        EXPECT_EQ(placeholders(p->key), placeholders(p->text)) << p->key;
    }
}

// Locale names match case-sensitively, and a refused switch returns -1 and keeps the current
// language.
TEST_F(I18nTest, UnknownLocalesLeaveTheLanguageAlone) {
    EXPECT_EQ(i18n_set_locale("fr"), -1);
    EXPECT_STREQ(i18n_text("MUTE"), "MUTE");
    EXPECT_EQ(i18n_set_locale("EN"), -1);
    ASSERT_EQ(i18n_set_locale("zh-cn"), 0);
    EXPECT_EQ(i18n_set_locale("ZH-CN"), -1);
    EXPECT_STREQ(i18n_text("MUTE"), "静音");
    EXPECT_EQ(i18n_set_locale(nullptr), -1);
}

TEST(I18n, InitRefusesEmptyPackLists) {
    const LangPack* const empty[] = {nullptr};
    EXPECT_EQ(i18n_init(nullptr), -1);
    EXPECT_EQ(i18n_init(empty), -1);
    // A base pack without phrases and a current pack without phrases: keys
    // fall back to the base pack's table only when it has one.
    static const LangPhrase base_phrases[] = {{"A", "base-A"}, {nullptr, nullptr}};
    static const LangPack base = {"base", base_phrases};
    static const LangPack bare = {"bare", nullptr};
    const LangPack* const packs[] = {&base, &bare, nullptr};
    ASSERT_EQ(i18n_init(packs), 0);
    EXPECT_STREQ(i18n_text("A"), "base-A");
    ASSERT_EQ(i18n_set_locale("bare"), 0);
    EXPECT_STREQ(i18n_text("A"), "base-A");
    EXPECT_STREQ(i18n_text("B"), "B");
    // Restores the built-in packs, since this test has no fixture to do it.
    i18n_init(LANG_PACKS);
}

} // namespace
