#!/usr/bin/env bash
# The headless app built for the web, run under node, must write the same dumps as the native
# build on every end-to-end and example script, and the same exerciser events for a seed.
# Pictures are left out (the node build draws none); every dump a script writes, and one of the
# state it ends in, is compared byte for byte.
#   tests/web/same_dumps.sh NATIVE_BINARY NODE_JS
set -euo pipefail
cd "$(dirname "$0")/../.."
native="$(realpath "$1")"
node_js="$(realpath "$2")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Whatever a script exports stays in the work folder, never in the user's documents.
export XDG_DOCUMENTS_DIR="$work/documents"

passed=0
failed=0
for script in tests/e2e/*.script examples/*.script; do
  name="$(basename "$script" .script)"
  mkdir -p "$work/$name/native" "$work/$name/node"
  sed -E '/^[[:space:]]*screenshot([[:space:]]|$)/d' "$script" > "$work/$name/run.script"
  status_native=0
  status_node=0
  # Each run finds the documents folder empty, as the other found it: a problem one saved
  # would be a name already taken for the other.
  rm -rf "$work/documents"
  (cd "$work/$name/native" && "$native" --headless --quiet --prefs prefs --script ../run.script \
     --dump final.json --dump-children parentsim \
     > out.txt 2>&1) || status_native=$?
  rm -rf "$work/documents"
  (cd "$work/$name/node" && node --no-experimental-fetch "$node_js" --headless --quiet --prefs prefs \
     --dump final.json --dump-children parentsim \
     --script ../run.script > out.txt 2>&1) || status_node=$?
  problem=""
  if [ "$status_native" != "$status_node" ]; then
    problem="exit codes differ (native $status_native, node $status_node)"
  elif [ "$status_native" != 0 ] && [ ! -s "$work/$name/native/final.json" ]; then
    # A script that is meant to stop (a refused value, a refused export) must stop the same
    # way: the same exit code, checked above, and the same words.
    if ! cmp -s "$work/$name/native/out.txt" "$work/$name/node/out.txt"; then
      problem="the runs stop with other words: $( (diff "$work/$name/native/out.txt" \
        "$work/$name/node/out.txt" 2>&1 || true) | head -n 4 | tr '\n' ' ')"
    fi
  elif [ ! -s "$work/$name/native/final.json" ]; then
    problem="no dump written: $(head -n 3 "$work/$name/native/out.txt" | tr '\n' ' ')"
  else
    for dump in "$work/$name/native"/*.json; do
      other="$work/$name/node/$(basename "$dump")"
      if ! cmp -s "$dump" "$other"; then
        # diff's own status (1: they differ) must not end the whole run under pipefail.
        problem="$(basename "$dump") differs: $( (diff "$dump" "$other" 2>&1 || true) | head -n 6 | tr '\n' ' ')"
        break
      fi
    done
  fi
  if [ -z "$problem" ]; then
    passed=$((passed + 1))
    echo "ok   $script"
  else
    failed=$((failed + 1))
    echo "FAIL $script: $problem"
    sed 's/^/     /' "$work/$name/node/out.txt" | head -n 5
  fi
done

# A seed is one run on every build: the exerciser's whole event log, header line included, is
# the same under node as natively.
mkdir -p "$work/exercise/native" "$work/exercise/node"
(cd "$work/exercise/native" && "$native" --headless --quiet --exercise 2000 --seed 90210 \
   --exercise-log events.log > out.txt 2>&1) || true
(cd "$work/exercise/node" && node --no-experimental-fetch "$node_js" --headless --quiet \
   --exercise 2000 --seed 90210 --exercise-log events.log > out.txt 2>&1) || true
if [ -s "$work/exercise/native/events.log" ] &&
   cmp -s "$work/exercise/native/events.log" "$work/exercise/node/events.log"; then
  passed=$((passed + 1))
  echo "ok   the exerciser's seed 90210 gives the same events"
else
  failed=$((failed + 1))
  echo "FAIL the exerciser's seed 90210 gives other events under node:" \
    "$(diff "$work/exercise/native/events.log" "$work/exercise/node/events.log" 2>&1 | head -n 4 | tr '\n' ' ')"
fi
echo "same dumps under node: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
