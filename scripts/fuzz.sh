#!/bin/sh
# Builds the libFuzzer targets and runs each for longer than the test suite
# does: sh scripts/fuzz.sh [seconds per target, default 600]. Findings are
# written as crash-* files into build/fuzz; the corpora grow in
# build/fuzz/corpus/.
set -eu
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-600}"
sh scripts/build.sh
cd build/fuzz
for t in frame_dispatch_fuzz text_command_fuzz osc_message_fuzz scene_file_fuzz media_record_fuzz playlist_fuzz; do
    echo "== $t for $SECONDS_EACH s"
    mkdir -p "corpus/$t"
    "./$t" -max_total_time="$SECONDS_EACH" -rss_limit_mb=1024 -close_fd_mask=1 \
        -print_final_stats=1 "corpus/$t"
done
