/*
 * Tests the mapping tables that join entries to numbers. Joining a number moves it away from any
 * other entry, out-of-range requests are refused, and reset restores the defaults and queues each
 * word for sending. The fixture reads and writes a table's words from its first id and clears the
 * send queue after setup, so only the call under test shows in that queue.
 */
#include "core/channels/channel_mapping.h"

#include "store_fixture.h"

#include <vector>

namespace {

class ChannelMapping : public StoreTest {
  protected:
    std::vector<std::uint16_t> words(const MappingTable& t) const {
        std::vector<std::uint16_t> out;
        for (int k = 0; k < t.count; ++k)
            out.push_back(param_get(s, t.first + static_cast<unsigned>(k)));
        return out;
    }
    void set_words(const MappingTable& t, const std::vector<std::uint16_t>& v) {
        for (int k = 0; k < t.count; ++k)
            s.values[t.first + k] = k < static_cast<int>(v.size()) ? v[k] : 0;
        queue_reset(s.sends);
    }
};

// Joining a number moves it: the entry that held it lets go.
TEST_F(ChannelMapping, ANumberServesOneEntryAtMost) {
    const struct {
        const MappingTable* t;
        std::vector<std::uint16_t> before;
        int entry;
        unsigned number;
        std::vector<std::uint16_t> after;
        std::vector<ParamId> sent; // words written
    } cases[] = {
        // Hardware input 3 onto logical input 5 while logical input 2 had it.
        {&INPUT_MAPPING, {1, 3, 0, 4, 0}, 4, 3, {1, 0, 0, 4, 3}, {2694, 2697}},
        // Already joined: nothing written.
        {&INPUT_MAPPING, {1, 2, 3}, 1, 2, {1, 2, 3}, {}},
        // Output 18 (the last entry) takes logical output 1 from output 1.
        {&OUTPUT_MAPPING,
         {1, 2},
         17,
         1,
         {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         {4855, 4872}},
    };
    // In the first case, entry 4 takes number 3 from entry 1: word 1 becomes 0 and word 4 becomes
    // 3, so the ids sent are 2694 and 2697, entries 1 and 4.
    for (const auto& c : cases) {
        set_words(*c.t, c.before);
        ASSERT_TRUE(mapping_join(s, *c.t, c.entry, c.number));
        std::vector<std::uint16_t> want = c.after;
        // Expected words are padded with zeros to the table's full count.
        want.resize(static_cast<std::size_t>(c.t->count), 0);
        EXPECT_EQ(words(*c.t), want) << c.entry;
        std::vector<ParamId> sent;
        for (int k = 0; k < c.t->count; ++k)
            if (queue_has(s.sends, c.t->first + k)) sent.push_back(c.t->first + k);
        EXPECT_EQ(sent, c.sent) << c.entry;
    }
}

TEST_F(ChannelMapping, OutOfRangeIsRefusedAndChangesNothing) {
    set_words(INPUT_MAPPING, {1, 2, 3});
    // The refused pairs are entries -1 and 34, and numbers 0 and 0x10000, each paired with an
    // otherwise valid value.
    for (auto [entry, number] : {std::pair{-1, 1u}, {34, 1u}, {0, 0u}, {0, 0x10000u}})
        EXPECT_FALSE(mapping_join(s, INPUT_MAPPING, entry, number)) << entry << " " << number;
    EXPECT_EQ(words(INPUT_MAPPING)[0], 1);
    EXPECT_FALSE(s.sends.pending);
    // mapping_holds says whether an id lies in the table. With the first entry at 2693 and 34
    // entries, 2726 is the last id inside and 2727 falls outside.
    EXPECT_TRUE(mapping_holds(INPUT_MAPPING, 2726));
    EXPECT_FALSE(mapping_holds(INPUT_MAPPING, 2727));
    EXPECT_FALSE(mapping_holds(OUTPUT_MAPPING, 4854));
}

TEST_F(ChannelMapping, ResetBringsBackThePresetAndSendsIt) {
    set_words(OUTPUT_MAPPING, {9, 9, 9});
    mapping_reset(s, OUTPUT_MAPPING);
    for (int k = 0; k < OUTPUT_MAPPINGS; ++k) {
        const unsigned id = ID_OUTPUT_MAPPING + static_cast<unsigned>(k);
        EXPECT_EQ(param_get(s, id), param_default(s, id)) << k;
        EXPECT_TRUE(queue_has(s.sends, static_cast<int>(id))) << k;
    }
}

} // namespace
