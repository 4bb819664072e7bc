/*
 * Checks osc_route, which turns an OSC address into a route kind with an identifier and an empty
 * refusal, or into OSC_ROUTE_NONE with a reason. It also checks osc_channel, which maps a family
 * word and a 1-based number to a ChannelRef. One test builds a channel address for every role a
 * family has, from the role word and its element number, and requires the identifier role_id
 * gives. Tables then fix each accepted address's identifier, each refused one's exact reason, and
 * the channel lookups.
 */
#include "core/osc/osc_address.h"
#include "core/params/slot_role_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One address family: the word after /ch/, the channel type it names, the index within that type
// where it starts, and how many channels it has.
struct Family {
    const char* word;
    ChannelType type;
    unsigned first, count;
};

// main reuses CH_BUS from index 16, so main/1 and main/2 are bus channels 16 and 17; the role walk
// and both tables rely on this.
constexpr Family FAMILIES[] = {{"in", CH_INPUT, 0, 34},
                               {"fx", CH_EFFECT, 0, 4},
                               {"bus", CH_BUS, 0, 14},
                               {"main", CH_BUS, 16, 2},
                               {"dca", CH_DCA, 0, 8}};

// Fills the first '#' in a role word with the 1-based element number, so k = 0 writes 1 and k = 4
// writes 5; words without '#' stay as they are.
std::string word_for(SlotRole role, unsigned k) {
    std::string w = slot_role_word(role);
    const auto hash = w.find('#');
    if (hash != std::string::npos) w.replace(hash, 1, std::to_string(k + 1));
    return w;
}

// Every role word, on the first and last channel of each family that has
// the role and for its first and last element, names the identifier the
// slot-role table gives: the port and the pages agree on every setting.
TEST(OscAddress, EveryRoleWordNamesTheIdentifierOfItsRole) {
    for (const Family& f : FAMILIES)
        for (unsigned n : {1u, f.count})
            for (unsigned r = 0; r < ROLE_COUNT; ++r) {
                const auto role = static_cast<SlotRole>(r);
                const SlotRoleDesc& d = slot_role(f.type, role);
                // The element list is built before the count check, so with no elements d.count -
                // 1u wraps to the largest unsigned value, but both passes are skipped; with one
                // element, 0 is simply tried twice.
                for (unsigned k : {0u, d.count - 1u}) {
                    if (d.count == 0) continue;
                    const std::string address = std::string("/vorne32/ch/") + f.word + "/" +
                                                std::to_string(n) + "/" + word_for(role, k);
                    const OscRoute route = osc_route(address.c_str());
                    ASSERT_EQ(route.kind, OSC_ROUTE_VALUE) << address << ": " << route.refusal;
                    // The expected identifier uses the type-wide index: main/2 gives 16 + 2 - 1 =
                    // 17.
                    EXPECT_EQ(route.id, role_id(f.type, f.first + n - 1, role, k)) << address;
                }
            }
}

// Identifier text may carry leading zeros (00435 is 435) while element numbers may not (eq/01 is
// an unknown role). 99999 is past 5862, but 123456 is not a number at all. Words are
// case-sensitive, and a slash after a role is refused.
TEST(OscAddress, AddressesAndTheirRefusals) {
    const struct {
        const char* address;
        OscRouteKind kind;
        unsigned id;         // value and position routes
        const char* refusal; // refused addresses
    } cases[] = {
        {"/vorne32/param/id/0", OSC_ROUTE_VALUE, 0, ""},
        {"/vorne32/param/id/5862", OSC_ROUTE_VALUE, 5862, ""},
        {"/vorne32/param/id/00435", OSC_ROUTE_VALUE, 435, ""},
        {"/vorne32/position/219", OSC_ROUTE_POSITION, 219, ""},
        {"/vorne32/ch/in/3/fader", OSC_ROUTE_VALUE, param_id(CH_INPUT, 2, 12), ""},
        {"/vorne32/ch/main/2/on", OSC_ROUTE_VALUE, param_id(CH_BUS, 17, 74), ""},
        {"/vorne32/ch/bus/1/fader", OSC_ROUTE_VALUE, param_id(CH_BUS, 0, 72), ""},
        {"/vorne32/ch/in/1/send/14", OSC_ROUTE_VALUE, param_id(CH_INPUT, 0, 26), ""},
        {"/vorne32/ch/fx/4/eq/5/width", OSC_ROUTE_VALUE, param_id(CH_EFFECT, 3, 228), ""},
        {"/vorne32/ch/in/34/phantom", OSC_ROUTE_VALUE, param_id(CH_INPUT, 33, 1), ""},
        {"/vorne32/page", OSC_ROUTE_PAGE, 0, ""},
        {"/vorne32/subscribe", OSC_ROUTE_SUBSCRIBE, 0, ""},
        {"/vorne32/status", OSC_ROUTE_STATUS, 0, ""},
        {"/vorne32/copy", OSC_ROUTE_COPY, 0, ""},
        {"/vorne32/media/previous", OSC_ROUTE_MEDIA, 0, ""},
        {"/vorne32/media/rewind", OSC_ROUTE_NONE, 0, "unknown media action"},
        {"/vorne32/media/", OSC_ROUTE_NONE, 0, "unknown media action"},
        {"/vorne32/param/id/5863", OSC_ROUTE_NONE, 0, "identifier past 5862"},
        {"/vorne32/param/id/99999", OSC_ROUTE_NONE, 0, "identifier past 5862"},
        {"/vorne32/param/id/123456", OSC_ROUTE_NONE, 0, "identifier is not a number"},
        {"/vorne32/param/id/-1", OSC_ROUTE_NONE, 0, "identifier is not a number"},
        {"/vorne32/param/id/12a", OSC_ROUTE_NONE, 0, "identifier is not a number"},
        {"/vorne32/param/id/12/", OSC_ROUTE_NONE, 0, "identifier is not a number"},
        {"/vorne32/param/id/", OSC_ROUTE_NONE, 0, "identifier is not a number"},
        {"/vorne32/position/x", OSC_ROUTE_NONE, 0, "identifier is not a number"},
        {"/vorne32/ch/aux/1/fader", OSC_ROUTE_NONE, 0, "unknown channel family"},
        {"/vorne32/ch/in", OSC_ROUTE_NONE, 0, "unknown channel family"},
        {"/vorne32/ch/in/0/fader", OSC_ROUTE_NONE, 0, "channel number out of range"},
        {"/vorne32/ch/in/35/fader", OSC_ROUTE_NONE, 0, "channel number out of range"},
        {"/vorne32/ch/main/3/fader", OSC_ROUTE_NONE, 0, "channel number out of range"},
        {"/vorne32/ch/bus/15/fader", OSC_ROUTE_NONE, 0, "channel number out of range"},
        {"/vorne32/ch/in/x/fader", OSC_ROUTE_NONE, 0, "channel number missing"},
        {"/vorne32/ch/in/3", OSC_ROUTE_NONE, 0, "channel number missing"},
        {"/vorne32/ch/in/3/", OSC_ROUTE_NONE, 0, "unknown role"},
        {"/vorne32/ch/in/3/volume", OSC_ROUTE_NONE, 0, "unknown role"},
        {"/vorne32/ch/in/3/fader/", OSC_ROUTE_NONE, 0, "unknown role"},
        {"/vorne32/ch/in/3/eq/0/gain", OSC_ROUTE_NONE, 0, "unknown role"},
        {"/vorne32/ch/in/3/eq/01/gain", OSC_ROUTE_NONE, 0, "unknown role"},
        {"/vorne32/ch/in/3/eq/5/gain", OSC_ROUTE_NONE, 0, "role element out of range"},
        {"/vorne32/ch/in/3/send/15", OSC_ROUTE_NONE, 0, "role element out of range"},
        {"/vorne32/ch/dca/1/pan", OSC_ROUTE_NONE, 0, "this family has no such role"},
        {"/vorne32/ch/bus/1/phantom", OSC_ROUTE_NONE, 0, "this family has no such role"},
        {"/vorne32/statusx", OSC_ROUTE_NONE, 0, "unknown address"},
        {"/vorne32/Status", OSC_ROUTE_NONE, 0, "unknown address"},
        {"/vorne32", OSC_ROUTE_NONE, 0, "unknown address"},
        {"", OSC_ROUTE_NONE, 0, "unknown address"},
        {"/mixer/fader", OSC_ROUTE_NONE, 0, "unknown address"},
    };
    for (const auto& c : cases) {
        const OscRoute r = osc_route(c.address);
        EXPECT_EQ(r.kind, c.kind) << c.address;
        // Identifiers are compared only for value and position routes; for other kinds the id is
        // not checked.
        if (c.kind == OSC_ROUTE_VALUE || c.kind == OSC_ROUTE_POSITION) {
            EXPECT_EQ(r.id, c.id) << c.address;
        }
        // Accepted routes must carry an empty refusal, not null, because EXPECT_STREQ treats a
        // null pointer and an empty string as different.
        EXPECT_STREQ(r.refusal, c.refusal) << c.address;
    }
}

} // namespace

namespace {

// Out-of-range numbers and unknown families return false; the type and index are compared only on
// success.
TEST(OscAddress, CopiesNameChannelsByFamilyAndNumber) {
    const struct {
        const char* family;
        int n;
        bool ok;
        ChannelType type;
        unsigned index;
    } cases[] = {
        {"in", 1, true, CH_INPUT, 0}, {"in", 34, true, CH_INPUT, 33}, {"in", 35, false, 0, 0},
        {"in", 0, false, 0, 0},       {"fx", 4, true, CH_EFFECT, 3},  {"bus", 14, true, CH_BUS, 13},
        {"bus", 15, false, 0, 0},     {"main", 2, true, CH_BUS, 17},  {"aux", 1, false, 0, 0},
    };
    for (const auto& c : cases) {
        ChannelRef ch{};
        EXPECT_EQ(osc_channel(c.family, c.n, &ch), c.ok) << c.family << c.n;
        if (!c.ok) continue;
        EXPECT_EQ(ch.type, c.type) << c.family << c.n;
        EXPECT_EQ(ch.index, c.index) << c.family << c.n;
    }
}

} // namespace
