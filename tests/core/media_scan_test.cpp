// Whole scans against the fake module: the order of the questions, empty and
// deep folders, names outside the basic plane, lost, late, repeated and
// damaged answers, a cancel from inside a callback and a disk pulled midway.
#include "media_fixture.h"

#include "core/media/playlist.h"

#include <algorithm>

namespace {

using MediaScanTest = MediaFixture;

// A tree with folders and files mixed in every folder, some folders empty.
void mixed_tree(FakeModule& fm) {
    // Each folder() call returns the new folder's handle, which later calls use as a parent. The
    // tree holds seven files and six folders counting ROOT. "Empty" and "Nothing here" hold no
    // items, and files and folders alternate inside ROOT, Music and Live.
    const int music = fm.folder(0, u"Music");
    fm.file(0, u"intro.mp3");
    const int empty = fm.folder(0, u"Empty");
    (void)empty;
    fm.file(0, u"outro.wav");
    const int live = fm.folder(music, u"Live");
    fm.file(music, u"a.mp3");
    fm.file(live, u"l1.flac");
    fm.file(live, u"l2.flac");
    fm.folder(live, u"Nothing here");
    fm.file(music, u"b.mp3");
    const int studio = fm.folder(music, u"Studio");
    fm.file(studio, u"s1.mp3");
}

TEST_F(MediaScanTest, FilesOnlyInTheDeepestFolder) {
    const int a = module.folder(0, u"A");
    const int b = module.folder(a, u"B");
    module.file(b, u"one.mp3");
    module.file(b, u"two.mp3");
    plug_disk();
    scan();
    // ROOT and A hold only folders. Each folder is asked for once, from the top down, and only B
    // gives files.
    EXPECT_EQ(listed(), (std::vector<std::string>{"ROOT", "A", "B"}));
    EXPECT_EQ(files, (std::vector<std::string>{"B/one.mp3", "B/two.mp3"}));
    EXPECT_EQ(first_files, (std::vector<std::string>{"B/one.mp3"}));
    // The first number of the finished event is the file count. The second is 0 for a walk that
    // ends normally; the other tests show 1 for a cancel, 2 for retries running out, 3 for the
    // folder limit and 4 for a lost disk.
    EXPECT_EQ(events, (std::vector<std::string>{"finished 2 0"}));
    EXPECT_EQ(scan_nodes_held(m), 0);
}

TEST_F(MediaScanTest, MixedTreeMatchesExactly) {
    mixed_tree(module);
    plug_disk();
    scan();
    EXPECT_EQ(files, module.expected_files());
    // Only the four folders that hold files give a first file. Empty and "Nothing here" add
    // nothing to first_files.
    EXPECT_EQ(first_files, (std::vector<std::string>{"ROOT/intro.mp3", "Music/a.mp3",
                                                     "Live/l1.flac", "Studio/s1.mp3"}));
    EXPECT_EQ(events, (std::vector<std::string>{"finished 7 0"}));
    EXPECT_EQ(scan_file_count(m), 7);
    EXPECT_EQ(scan_nodes_held(m), 0);

    // The page's list built from the same callbacks.
    PlayList list;
    // Each path is split at its first '/'. The flag is true for a folder's first file, so the list
    // starts a new folder there: ROOT, Music, Live, Studio, in that order.
    std::string folder;
    for (const std::string& f : files) {
        const std::string dir = f.substr(0, f.find('/'));
        playlist_add_scanned(list, dir.c_str(), 0, f.substr(f.find('/') + 1).c_str(),
                             std::find(first_files.begin(), first_files.end(), f) !=
                                 first_files.end());
    }
    ASSERT_EQ(list.folders.size(), 4u);
    EXPECT_STREQ(playlist_folder_name(list, 2), "Live");
    EXPECT_EQ(list.folders[2].count, 2);
}

TEST_F(MediaScanTest, EmptyFolderIsLeftAfterTheWait) {
    module.folder(0, u"Empty");
    const int full = module.folder(0, u"Full");
    module.file(full, u"x.mp3");
    // The "no items" answer comes twice, the second 40 ms after the first.
    module.repeat_answer = 2;
    module.repeat_ms = 40;
    plug_disk();
    // The test steps time by hand, 20 ms at a time for at most 2 s. It notes the clock when
    // "Empty" and then "Full" first appear in listed().
    ASSERT_TRUE(scan_start(m, now()));
    std::uint32_t asked_empty = 0, asked_full = 0;
    for (int i = 0; i < 100 && scan_running(m); ++i) {
        const std::size_t before = listed().size();
        run(20);
        if (listed().size() > before && listed().back() == "Empty") asked_empty = now();
        if (listed().size() > before && listed().back() == "Full") asked_full = now();
    }
    EXPECT_FALSE(scan_running(m));
    // The gap between asking for Empty and asking for Full must exceed SCAN_EMPTY_WAIT_MS. The
    // second "no items", 40 ms after the first, must not move the scan on sooner.
    EXPECT_GT(asked_full - asked_empty, SCAN_EMPTY_WAIT_MS);
    EXPECT_EQ(files, (std::vector<std::string>{"Full/x.mp3"}));
    EXPECT_EQ(events, (std::vector<std::string>{"finished 1 0"}));
}

TEST_F(MediaScanTest, DeepFoldersStopAtTheDepthLimit) {
    int f = 0;
    // The chain runs eight folders deeper than SCAN_DEPTH_MAX, and each folder holds one file. The
    // one-letter suffixes repeat every 26 levels, so names alone do not tell folders apart.
    for (int depth = 1; depth <= SCAN_DEPTH_MAX + 8; ++depth) {
        f = module.folder(f, u"d" + std::u16string(1, static_cast<char16_t>('A' + depth % 26)));
        module.file(f, u"f.mp3");
    }
    plug_disk();
    scan();
    EXPECT_EQ(files.size(), static_cast<std::size_t>(SCAN_DEPTH_MAX));
    EXPECT_EQ(files, module.expected_files());
    // ROOT plus SCAN_DEPTH_MAX folders are listed. The folders below the limit are never asked
    // for, and reaching the limit still ends with code 0. The event's count of 32 matches
    // files.size(), which equals SCAN_DEPTH_MAX.
    EXPECT_EQ(listed().size(), static_cast<std::size_t>(SCAN_DEPTH_MAX + 1));
    EXPECT_EQ(events, (std::vector<std::string>{"finished 32 0"}));
    EXPECT_EQ(scan_nodes_held(m), 0);
}

TEST_F(MediaScanTest, TooManyFoldersEndTheScan) {
    for (int i = 0; i < SCAN_FOLDERS_MAX + 10; ++i)
        module.folder(0, u"f");
    module.file(0, u"a.mp3");
    plug_disk();
    // The larger time budget covers asking for so many folders. Going past SCAN_FOLDERS_MAX ends
    // the scan with code 3 before the file after the folders is reached.
    scan(600000);
    EXPECT_EQ(files, (std::vector<std::string>{}));
    EXPECT_EQ(events, (std::vector<std::string>{"finished 0 3"}));
    EXPECT_EQ(scan_nodes_held(m), 0);
}

// A folder that leads back to its own ancestor, first and later in its
// folder: the walk does not go round.
TEST_F(MediaScanTest, FolderLoopIsNotWalkedAgain) {
    const int a = module.folder(0, u"A");
    module.file(a, u"a.mp3");
    const int b = module.folder(a, u"B");
    module.loop(b, u"back to A", a);
    module.file(b, u"b.mp3");
    module.loop(b, u"A again", a);
    plug_disk();
    scan();
    EXPECT_EQ(files, (std::vector<std::string>{"A/a.mp3", "B/b.mp3"}));
    // A is never listed a second time through either loop entry, though B appears twice in
    // listed(). Each file is still found once.
    EXPECT_EQ(listed(), (std::vector<std::string>{"ROOT", "A", "B", "B"}));
    EXPECT_EQ(events, (std::vector<std::string>{"finished 2 0"}));
    EXPECT_EQ(scan_nodes_held(m), 0);
}

TEST_F(MediaScanTest, NamesOutsideTheBasicPlaneAndLoneSurrogates) {
    const int f = module.folder(0, u"\U0001F3B5\u4E2D");
    module.file(f, u"\U0001F600 smile.mp3");
    module.file(f, std::u16string(u"bad") + char16_t(0xD800) + u".mp3");
    module.file(f, std::u16string(1, char16_t(0xDC00)) + u"x.mp3");
    plug_disk();
    scan();
    // Surrogate pairs become four-byte UTF-8 sequences. The lone 0xD800 and 0xDC00 each become
    // U+FFFD, and the rest of the name is kept.
    EXPECT_EQ(files,
              (std::vector<std::string>{"\xF0\x9F\x8E\xB5\xE4\xB8\xAD/\xF0\x9F\x98\x80 smile.mp3",
                                        "\xF0\x9F\x8E\xB5\xE4\xB8\xAD/bad\xEF\xBF\xBD.mp3",
                                        "\xF0\x9F\x8E\xB5\xE4\xB8\xAD/\xEF\xBF\xBDx.mp3"}));
}

TEST_F(MediaScanTest, LostAnswersAreAskedAgain) {
    mixed_tree(module);
    module.drop = 3; // the first three answers, list and item alike
    plug_disk();
    scan();
    EXPECT_EQ(files, module.expected_files());
    EXPECT_EQ(events, (std::vector<std::string>{"finished 7 0"}));
    const std::vector<std::string> asked = listed();
    // The three lost answers cost three repeats of ROOT's question, so ROOT is asked four times.
    // The tree is still found in full.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "ROOT"), 4);
}

TEST_F(MediaScanTest, TenUnansweredRepeatsEndTheScan) {
    mixed_tree(module);
    // Answered: ROOT's four items (two files) and Music's first; then nothing.
    module.drop_from = 5;
    plug_disk();
    ASSERT_TRUE(scan_start(m, now()));
    std::uint32_t last_question = 0;
    for (int i = 0; i < 3000 && scan_running(m); ++i) {
        run(20);
        // The sixth command sent is the first question that gets no answer. Its time marks where
        // the retry wait starts.
        if (sent.size() == 6 && last_question == 0) last_question = now();
    }
    EXPECT_FALSE(scan_running(m));
    // The unanswered question and its ten repeats, each given its time.
    EXPECT_EQ(sent.size(), static_cast<std::size_t>(6 + SCAN_RETRIES_MAX));
    // The scan gives up only after every repeat has had its full SCAN_RETRY_MS. It ends with code
    // 2 and keeps the two files found.
    EXPECT_GT(now() - last_question, SCAN_RETRIES_MAX * SCAN_RETRY_MS);
    EXPECT_EQ(events, (std::vector<std::string>{"finished 2 2"}));
    EXPECT_EQ(scan_nodes_held(m), 0);
}

// The answers of a whole walk of the mixed tree.
int walk_answers() {
    // An engine and module apart from the fixture's, run to the end of one clean walk, count how
    // many answers the module gives. The test below then knows how many answers it can hold back.
    FakeModule fm;
    mixed_tree(fm);
    auto m = std::make_unique<MediaEngine>();
    MediaSink sink;
    sink.user = &fm;
    // The lambda captures nothing, so it converts to the sink's function pointer. The module
    // reaches it through user.
    sink.send = [](void* u, const std::uint8_t* p, int n) {
        static_cast<FakeModule*>(u)->command(p, n);
    };
    media_init(*m, sink, {}, 0, nullptr, fm.now);
    scan_start(*m, fm.now);
    // At most 1000 steps of 20 ms, which is 20 s of fake time.
    for (int i = 0; i < 1000 && scan_running(*m); ++i)
        fm.run(*m, 20);
    return fm.answers;
}

// An answer held back past the repeat of its question arrives before, just
// after or long after the repeat's answer: either counts, never both. The
// same with a slow module, and with one whose "no items" names no folder.
TEST_F(MediaScanTest, LateAnswerAndItsRepeatCountOnce) {
    FakeModule reference;
    mixed_tree(reference);
    const int answers = walk_answers();
    // The 14 answers are ROOT's 4 items, Music's 4, Live's 3 and Studio's 1. Empty and "Nothing
    // here" add one "no items" answer each.
    ASSERT_EQ(answers, 14);
    struct Module {
        std::uint32_t answer_ms;
        bool anonymous_empty;
    };
    // Three module kinds, three hold times and 14 answers give 126 full scans. The fixture's
    // files, events and module are reset before each one.
    for (const Module kind : {Module{0, false}, Module{0, true}, Module{150, true}}) {
        for (std::uint32_t hold : {10u, 50u, 300u}) {
            for (int late = 0; late < answers; ++late) {
                SCOPED_TRACE("answer " + std::to_string(late) + " held " + std::to_string(hold) +
                             " ms past the repeat; answers take " + std::to_string(kind.answer_ms) +
                             " ms" + (kind.anonymous_empty ? ", empty folders unnamed" : ""));
                files.clear();
                events.clear();
                module = FakeModule{};
                module.now = 200000;
                mixed_tree(module);
                module.answer_ms = kind.answer_ms;
                module.anonymous_empty = kind.anonymous_empty;
                module.hold_answer = late;
                // The answer is held for longer than SCAN_RETRY_MS, so the repeat of its question
                // always goes out first. The extra hold decides whether the late answer lands
                // before, just after or well after the repeat's answer.
                module.hold_ms = SCAN_RETRY_MS + hold;
                plug_disk();
                scan();
                EXPECT_EQ(files, reference.expected_files());
                EXPECT_EQ(events, (std::vector<std::string>{"finished 7 0"}));
            }
        }
    }
}

TEST_F(MediaScanTest, AnswerRepeatedLaterIsIgnored) {
    FakeModule reference;
    mixed_tree(reference);
    // Each of the 14 answers is sent a second time, after five different delays from 0 to 200 ms,
    // for 70 scans in all. The copy must add no file and start no extra step.
    for (int repeated = 0; repeated < 14; ++repeated) {
        for (std::uint32_t delay : {0u, 20u, 60u, 140u, 200u}) {
            SCOPED_TRACE("answer " + std::to_string(repeated) + " again after " +
                         std::to_string(delay) + " ms");
            files.clear();
            events.clear();
            module = FakeModule{};
            module.now = 200000;
            mixed_tree(module);
            module.repeat_answer = repeated;
            module.repeat_ms = delay;
            plug_disk();
            scan();
            EXPECT_EQ(files, reference.expected_files());
            EXPECT_EQ(events, (std::vector<std::string>{"finished 7 0"}));
        }
    }
}

// The module answers with an item other than the one asked for: it is not
// taken, and the question asked again gets the right one.
TEST_F(MediaScanTest, AnswerForAnotherIndexIsNotTaken) {
    FakeModule reference;
    mixed_tree(reference);
    for (int wrong = 0; wrong < 14; ++wrong) {
        SCOPED_TRACE("answer " + std::to_string(wrong));
        files.clear();
        events.clear();
        module = FakeModule{};
        module.now = 200000;
        mixed_tree(module);
        // For every answer in turn, the module answers once for the wrong item.
        module.skip_answer = wrong;
        plug_disk();
        scan();
        EXPECT_EQ(files, reference.expected_files());
        EXPECT_EQ(events, (std::vector<std::string>{"finished 7 0"}));
    }
}

TEST_F(MediaScanTest, DamagedAnswerIsAskedAgain) {
    mixed_tree(module);
    // Two answers arrive damaged. They are treated like lost ones and asked for again, and the
    // result is the same seven files with code 0.
    module.damage = 2;
    plug_disk();
    scan();
    EXPECT_EQ(files, module.expected_files());
    EXPECT_EQ(events, (std::vector<std::string>{"finished 7 0"}));
}

TEST_F(MediaScanTest, CancelFromTheItemCallbackEndsAfterTheStep) {
    mixed_tree(module);
    // scan_cancel is called from inside the item callback. The test records whether the scan still
    // reports running there.
    on_item = [](MediaFixture& f) {
        scan_cancel(f.m);
        // The scan is still there for the step that called.
        f.events.push_back(scan_running(f.m) ? "cancel asked" : "ended too early");
    };
    plug_disk();
    scan();
    // Only intro.mp3, the first item delivered, is kept. The finished event comes after the
    // callback returns and carries code 1.
    EXPECT_EQ(files, (std::vector<std::string>{"ROOT/intro.mp3"}));
    EXPECT_EQ(events, (std::vector<std::string>{"cancel asked", "finished 1 1"}));
    EXPECT_EQ(scan_nodes_held(m), 0);
    // Answers still on their way are dropped.
    run(3000);
    EXPECT_EQ(files.size(), 1u);
}

TEST_F(MediaScanTest, CancelOutsideACallbackEndsAtOnce) {
    mixed_tree(module);
    plug_disk();
    ASSERT_TRUE(scan_start(m, now()));
    // A second start while a scan runs is refused.
    EXPECT_FALSE(scan_start(m, now()));
    run(100);
    // Called outside any callback, cancel ends the scan before it returns. The finished event
    // carries code 1, and no nodes are left held.
    scan_cancel(m);
    EXPECT_FALSE(scan_running(m));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].substr(events[0].size() - 2), " 1");
    EXPECT_EQ(scan_nodes_held(m), 0);
}

TEST_F(MediaScanTest, DiskPulledMidwayKeepsWhatWasFound) {
    mixed_tree(module);
    on_item = [](MediaFixture& f) {
        // On the third file the module reports no device and sends its status at once, in the
        // middle of the walk.
        if (f.files.size() != 3) return;
        f.module.status[0] = MEDIA_DEVICE_NONE;
        f.module.send_status();
    };
    plug_disk();
    scan();
    // Files found before the status arrived are kept. They form a leading part of the expected
    // list, between 3 and 6 files.
    EXPECT_GE(files.size(), 3u);
    EXPECT_LT(files.size(), 7u);
    std::vector<std::string> found = module.expected_files();
    found.resize(files.size());
    EXPECT_EQ(files, found);
    // The scan ends with code 4 before the disk event is reported.
    EXPECT_EQ(events, (std::vector<std::string>{"finished " + std::to_string(files.size()) + " 4",
                                                "udisk pulled"}));
}

TEST_F(MediaScanTest, ModuleFallingSilentEndsTheScan) {
    mixed_tree(module);
    plug_disk();
    ASSERT_TRUE(scan_start(m, now()));
    run(60);
    // The module stops sending status and answers both. Its silence ends the scan like a pulled
    // disk: the next-to-last event ends in code 4, and the last is "udisk pulled".
    module.silent = true;
    module.drop = 1000;
    finish(10000);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].substr(events[events.size() - 2].size() - 2), " 4");
    EXPECT_EQ(events.back(), "udisk pulled");
}

} // namespace
