// Item records cut out of the stream: resynchronisation after damage, the
// length limits, and names in UTF-16.
#include "core/media/media_name.h"
#include "core/media/media_record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes record(int kind, int index, int flags, std::uint32_t id, const std::string& name) {
    std::uint8_t out[MEDIA_RECORD_MAX];
    const int n = media_build_record(out, kind, index, flags, id,
                                     reinterpret_cast<const std::uint8_t*>(name.data()),
                                     static_cast<int>(name.size()));
    return Bytes(out, out + n);
}

std::uint8_t sum(const Bytes& b) {
    unsigned s = 0;
    for (std::uint8_t x : b)
        s += x;
    return static_cast<std::uint8_t>(s);
}

struct Stream {
    std::unique_ptr<FrameRing> q = std::make_unique<FrameRing>();
    MediaRecord r;
    Stream() { frame_ring_reset(*q); }
    void put(const Bytes& b) {
        ASSERT_TRUE(frame_ring_write(*q, b.data(), static_cast<int>(b.size())));
    }
    // The names of every record the stream gives now.
    std::vector<std::string> take() {
        std::vector<std::string> names;
        while (media_take_record(*q, r))
            names.push_back(r.name);
        return names;
    }
};

TEST(MediaRecord, FieldsOfARecord) {
    Stream s;
    s.put(record(MEDIA_KIND_ITEM, 0x0203, MEDIA_ITEM_FILE | MEDIA_ITEM_LAST, 0xA1B2C3D4, "x.mp3"));
    ASSERT_TRUE(media_take_record(*s.q, s.r));
    EXPECT_EQ(s.r.kind, MEDIA_KIND_ITEM);
    EXPECT_EQ(s.r.index, 0x0203);
    EXPECT_EQ(s.r.flags, MEDIA_ITEM_FILE | MEDIA_ITEM_LAST);
    EXPECT_EQ(s.r.id, 0xA1B2C3D4u);
    EXPECT_STREQ(s.r.name, "x.mp3");
    EXPECT_EQ(frame_ring_count(*s.q), 0);
}

// Damaged candidates, each followed by a good record: the good one is found
// however the damage looks, and only the damage is lost.
TEST(MediaRecord, DamageCostsOnlyTheSyncByte) {
    const Bytes good = record(MEDIA_KIND_ITEM, 1, 0, 7, "good");
    // A record with a wrong checksum whose name holds a whole good record.
    Bytes bad_sum = record(MEDIA_KIND_ITEM, 0, 0, 1, std::string(good.begin(), good.end()));
    bad_sum.back() ^= 1;
    // A 4-byte record: its checksum is right, yet it is too short to hold
    // the fields.
    Bytes tiny = {MEDIA_RECORD_SYNC, 0x00, 0x01, 0x00};
    tiny.back() = sum(Bytes(tiny.begin(), tiny.end() - 1));
    // A length past the limit: the good record starts right after the header.
    const Bytes too_long = {MEDIA_RECORD_SYNC, 0x01, 0x00};
    const Bytes noise = {0x00, 0x13, 0x55};
    const struct {
        Bytes damage;
        std::vector<std::string> names;
    } cases[] = {
        {bad_sum, {"good", "good"}}, // the one inside, then the one after
        {tiny, {"good"}},
        {too_long, {"good"}},
        {noise, {"good"}},
    };
    for (const auto& c : cases) {
        Stream s;
        s.put(c.damage);
        s.put(good);
        EXPECT_EQ(s.take(), c.names) << "damage of " << c.damage.size() << " bytes";
        EXPECT_EQ(frame_ring_count(*s.q), 0);
    }
}

TEST(MediaRecord, WaitsForTheWholeRecord) {
    const Bytes r = record(MEDIA_KIND_ITEM, 0, 0, 7, "a name of some length");
    Stream s;
    s.put(Bytes(r.begin(), r.begin() + 2));
    EXPECT_TRUE(s.take().empty());
    s.put(Bytes(r.begin() + 2, r.end() - 1));
    EXPECT_TRUE(s.take().empty());
    EXPECT_EQ(frame_ring_count(*s.q), static_cast<int>(r.size()) - 1);
    s.put(Bytes(r.end() - 1, r.end()));
    EXPECT_EQ(s.take(), (std::vector<std::string>{"a name of some length"}));
}

TEST(MediaRecord, LongestRecordIsTaken) {
    Stream s;
    s.put(record(MEDIA_KIND_ITEM, 0, 0, 7, std::string(MEDIA_NAME_RAW_MAX, 'n')));
    const std::vector<std::string> names = s.take();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].size(), static_cast<std::size_t>(MEDIA_NAME_RAW_MAX));
    std::uint8_t out[MEDIA_RECORD_MAX];
    EXPECT_EQ(media_build_record(out, 1, 0, 0, 0, out, MEDIA_NAME_RAW_MAX + 1), 0);
}

std::string utf8(const Bytes& units_le) {
    char out[MEDIA_NAME_SIZE];
    const int n = media_name_from_utf16(units_le.data(), static_cast<int>(units_le.size()), out);
    EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
    return out;
}

Bytes le(std::initializer_list<unsigned> units) {
    Bytes b;
    for (unsigned u : units) {
        b.push_back(static_cast<std::uint8_t>(u));
        b.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return b;
}

TEST(MediaName, Utf16BecomesUtf8) {
    struct Case {
        Bytes in;
        std::string out;
    } cases[] = {
        {le({'a', 'b'}), "ab"},
        {le({0xE9}), "\xC3\xA9"},
        {le({0x4E2D, 0x6587}), "\xE4\xB8\xAD\xE6\x96\x87"},
        {le({0xD83C, 0xDFB5}), "\xF0\x9F\x8E\xB5"},         // U+1F3B5, one sequence
        {le({0xDBFF, 0xDFFF}), "\xF4\x8F\xBF\xBF"},         // U+10FFFF
        {le({0xD83C, 'x'}), "\xEF\xBF\xBDx"},               // lone high surrogate
        {le({'x', 0xDFB5}), "x\xEF\xBF\xBD"},               // lone low surrogate
        {le({0xDFB5, 0xD83C}), "\xEF\xBF\xBD\xEF\xBF\xBD"}, // pair in the wrong order
        {le({'a', 0xD83C}), "a\xEF\xBF\xBD"},               // high surrogate at the end
        {le({'a', 0, 'b'}), "a"},                           // a NUL unit ends the name
        {Bytes{'a', 0, 'b'}, "a"},                          // an odd last byte is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8(c.in), c.out);
}

TEST(MediaName, LongestNameFitsTheBuffer) {
    // Every unit three bytes long, the most a record can carry.
    Bytes units;
    for (int i = 0; i < MEDIA_NAME_RAW_MAX / 2; ++i) {
        units.push_back(0xFF);
        units.push_back(0xFF);
    }
    EXPECT_EQ(utf8(units).size(), static_cast<std::size_t>(MEDIA_NAME_SIZE - 1));
}

} // namespace
