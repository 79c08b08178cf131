#!/usr/bin/env bash
# Runs a command under an X server of its own (Xvfb), as xvfb-run does, and returns its
# exit status. The server picks a free display itself (-displayfd), so screenshot tests
# started at the same moment, in this tree or another, never get the same one: they run in
# parallel like the other tests.
#   with-xvfb.sh COMMAND [ARG...]
set -uo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/petal-xvfb.XXXXXX")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/server.log" &
server=$!
stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 143' TERM INT
# The server writes its display number and a line break once it takes connections.
for _ in $(seq 200); do
  if grep -q '^[0-9]*$' "$dir/display" 2>/dev/null && [ "$(wc -l < "$dir/display")" -ge 1 ]; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then break; fi
  sleep 0.05
done
display=$(head -n 1 "$dir/display" 2>/dev/null)
if [ -z "$display" ]; then
  echo "with-xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/server.log" >&2
  exit 1
fi
DISPLAY=":$display" "$@"
