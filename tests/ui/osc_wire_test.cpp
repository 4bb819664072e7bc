// OSC messages on the wire (through liblo) and as command-line words.
#include "host/osc/osc_codec.h"
#include "host/osc/osc_words.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// An OSC message written byte by byte: the address, the type tags, n int
// arguments and a text argument when one is given, each padded to four
// bytes.
std::vector<unsigned char> handmade(const std::string& address, const std::string& tags, int n_ints,
                                    const std::string& text = "") {
    std::vector<unsigned char> b;
    const auto padded = [&](const std::string& s) {
        b.insert(b.end(), s.begin(), s.end());
        // The do-while always writes at least one zero, the string's terminator, then pads to
        // four: a 2-byte "/a" grows to 4 bytes, a 4-byte "/abc" to 8.
        do
            b.push_back(0);
        while (b.size() % 4);
    };
    padded(address);
    // Type tags are a comma and the tag letters, padded like the address, so empty tags still give
    // a comma and three zeros.
    padded("," + tags);
    // Each int argument is four bytes, most significant first, holding its own index k in the last
    // byte.
    for (int k = 0; k < n_ints; ++k)
        b.insert(b.end(), {0, 0, 0, static_cast<unsigned char>(k)});
    // Text is appended only when given, so a case can claim more in its tags than its bytes hold.
    if (!text.empty()) padded(text);
    return b;
}

TEST(OscWire, MessagesSurviveTheWireAndOddDatagramsAreMarked) {
    OscMessage m;
    osc_message_begin(m, {}, "/vorne32/position/75");
    osc_add_int(m, -7);
    osc_add_float(m, 0.25f);
    osc_add_text(m, "Stage \"left\"");
    unsigned char buf[OSC_DATAGRAM_MAX];
    const std::size_t n = osc_encode(m, buf, sizeof buf);
    // A result of zero means nothing was written, so the size must be positive and a whole number
    // of four-byte words.
    ASSERT_GT(n, 0u);
    EXPECT_EQ(n % 4, 0u);
    OscMessage back;
    osc_decode(buf, n, back);
    ASSERT_EQ(back.decode, OSC_DECODED);
    EXPECT_STREQ(back.address, "/vorne32/position/75");
    ASSERT_EQ(back.argc, 3);
    EXPECT_EQ(back.args[0].i, -7);
    EXPECT_FLOAT_EQ(back.args[1].f, 0.25f);
    EXPECT_STREQ(back.args[2].s, "Stage \"left\"");
    // One byte short of the exact size must give zero rather than a cut-off message.
    EXPECT_EQ(osc_encode(m, buf, n - 1), 0u) << "a buffer too small takes nothing";

    // A text of OSC_TEXT_SIZE characters leaves no room for its terminator, while OSC_TEXT_SIZE -
    // 1 still decodes. The address passes OSC_ADDRESS_SIZE by its prefix.
    const std::string long_text(OSC_TEXT_SIZE, 'x');
    const std::string long_address = "/vorne32/" + std::string(OSC_ADDRESS_SIZE, 'a');
    // Each case holds raw bytes, the verdict the decoder must set, and the type letters of the
    // arguments it keeps. An over-long list still keeps its first OSC_ARG_MAX, and an over-long
    // text keeps its 's'.
    const struct {
        std::vector<unsigned char> bytes;
        OscDecode decode;
        std::string tags;
    } cases[] = {
        {{'h', 'e', 'l', 'l', 'o'}, OSC_NOT_OSC, ""},
        {handmade("#bundle", "", 0), OSC_NOT_OSC, ""},
        {handmade("vorne32/status", "", 0), OSC_NOT_OSC, ""},
        {{}, OSC_NOT_OSC, ""},
        {handmade("/vorne32/status", std::string(OSC_ARG_MAX, 'i'), OSC_ARG_MAX), OSC_DECODED,
         std::string(OSC_ARG_MAX, 'i')},
        {handmade("/vorne32/status", std::string(OSC_ARG_MAX + 1, 'i'), OSC_ARG_MAX + 1),
         OSC_TOO_LARGE, std::string(OSC_ARG_MAX, 'i')},
        {handmade(long_address, "", 0), OSC_TOO_LARGE, ""},
        {handmade("/vorne32/status", "ih", 1), OSC_NOT_OSC, ""}, // tags promise more than follows
        {handmade("/vorne32/status", "T", 0), OSC_DECODED, "T"},
        {handmade("/vorne32/page", "s", 0, std::string(OSC_TEXT_SIZE - 1, 'p')), OSC_DECODED, "s"},
        {handmade("/vorne32/page", "s", 0, long_text), OSC_TOO_LARGE, "s"},
    };
    for (const auto& c : cases) {
        OscMessage d;
        osc_decode(c.bytes.data(), c.bytes.size(), d);
        // The byte count in the message tells which case failed.
        EXPECT_EQ(d.decode, c.decode) << c.bytes.size();
        std::string tags;
        // The kept arguments' type letters are joined and compared with the expected tags.
        for (int k = 0; k < d.argc; ++k)
            tags += d.args[k].type;
        EXPECT_EQ(tags, c.tags);
    }
}

TEST(OscWire, CommandLineWordsTakeTheTypeTheyLookLike) {
    // Each case gives a word, whether it is accepted, the type it takes and how it prints back
    // after the address. An i:, f: or s: prefix forces the type, an integer too large for int
    // becomes a float, and "nan" stays text.
    const struct {
        const char* word;
        bool ok;
        char type;
        const char* shown; // as printed back
    } cases[] = {
        {"1000", true, OSC_INT, " 1000"},
        {"-3", true, OSC_INT, " -3"},
        {"0.5", true, OSC_FLOAT, " 0.5"},
        {"1e-3", true, OSC_FLOAT, " 0.001"},
        {"edit_input", true, OSC_TEXT, " \"edit_input\""},
        {"s:12", true, OSC_TEXT, " \"12\""},
        {"f:1", true, OSC_FLOAT, " 1"},
        {"i:7", true, OSC_INT, " 7"},
        {"i:7.5", false, 0, ""},
        {"f:x", false, 0, ""},
        {"99999999999", true, OSC_FLOAT, " 1e+11"},
        {"nan", true, OSC_TEXT, " \"nan\""},
        {"say \"hi\\", true, OSC_TEXT, " \"say \\\"hi\\\\\""},
    };
    for (const auto& c : cases) {
        OscArg a;
        ASSERT_EQ(osc_word_arg(c.word, &a), c.ok) << c.word;
        if (!c.ok) continue;
        EXPECT_EQ(a.type, c.type) << c.word;
        OscMessage m;
        osc_message_begin(m, {}, "/a");
        // The argument goes straight into args, so the printed line shows exactly what
        // osc_word_arg produced, text quoted with its quotes and backslashes escaped.
        m.args[m.argc++] = a;
        char line[128];
        osc_words_of(m, line, sizeof line);
        EXPECT_EQ(std::string(line), std::string("/a") + c.shown) << c.word;
    }
    OscArg a;
    EXPECT_FALSE(osc_word_arg(std::string(OSC_TEXT_SIZE, 'w').c_str(), &a));
}

} // namespace
