#!/usr/bin/env bash
# Sets up a fresh Debian machine for the web build, builds the game for the browser and
# serves it read-only over HTTP. Prints the address to open.
#   ./web.sh                      on http://127.0.0.1:8080/
#   ./web.sh --host 0.0.0.0       on every address of this machine (a phone on the same network)
#   ./web.sh --port 9000
#   ./web.sh --build-only         build into build-web/site, serve nothing
set -euo pipefail
cd "$(dirname "$0")"
host=127.0.0.1
port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --host) host="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    --build-only) serve=0; shift ;;
    *) echo "web.sh: unknown option $1 (--host ADDRESS, --port N, --build-only)" >&2; exit 2 ;;
  esac
done
bash tools/web/build.sh
[ "$serve" = 1 ] || exit 0
exec node tools/web/serve.mjs --host "$host" --port "$port" --root build-web/site
