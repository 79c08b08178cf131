#!/usr/bin/env bash
# The fonts the page ships: DejaVu Sans and DejaVu Sans Bold cut down to the glyphs an
# English game draws (Latin, punctuation, a few symbols, and every other non-CJK character
# its data holds), into build-web/fonts. Without pyftsubset the whole fonts are copied.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-web/fonts"
src=/usr/share/fonts/truetype/dejavu
mkdir -p "$out"
ranges="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2605-2606,U+2661,U+2665"
# Characters of the data below the CJK blocks (a text the game draws that no range above holds).
extra="$(python3 - "$root/assets" <<'PY'
import pathlib, sys
seen = set()
for p in pathlib.Path(sys.argv[1]).rglob('*'):
    if p.suffix in ('.csv', '.json'):
        seen.update(ch for ch in p.read_text(encoding='utf-8', errors='ignore') if 126 < ord(ch) < 0x2E80)
print(','.join('U+%04X' % ord(ch) for ch in sorted(seen)))
PY
)"
for font in DejaVuSans DejaVuSans-Bold; do
  if [ -f "$out/$font.ttf" ] && [ "$out/$font.ttf" -nt "$0" ]; then continue; fi
  if command -v pyftsubset > /dev/null; then
    pyftsubset "$src/$font.ttf" --unicodes="$ranges${extra:+,$extra}" --layout-features='kern,liga' \
      --output-file="$out/$font.ttf"
  else
    cp "$src/$font.ttf" "$out/$font.ttf"
  fi
done
