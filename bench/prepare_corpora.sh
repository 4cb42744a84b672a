#!/usr/bin/env bash
# Writes the benchmark corpora as UTF-8 text into the cache directory given as $1 (the benchmark
# decodes them to UTF-16 and cuts them to the units each case asks for). Every corpus is made
# from Debian packages that scripts/install-deps.sh installs, so the files can be made again on
# any machine; a corpus already in the cache with the current recipe is left alone.
#
#   en.txt      the King James Bible, then the changelogs under /usr/share/doc (real long repeats)
#   ja.txt      the Japanese Debian Reference, other Debian guides, then the manual pages
#   zh.txt      the Chinese Debian Reference, then the Chinese manual pages
#   repeat.txt  one paragraph of the Bible over and over
#   single.txt  one character over and over
#
# SOURCES in the cache says how many characters each part gave, for the report.
set -euo pipefail

out=${1:?usage: prepare_corpora.sh CACHE_DIR}
mkdir -p "$out"
export LC_ALL=C.UTF-8

# Bump when a recipe changes so that cached corpora are made again.
recipe=4
if [ -f "$out/RECIPE" ] && [ "$(cat "$out/RECIPE")" = "$recipe" ] &&
   [ -s "$out/en.txt" ] && [ -s "$out/ja.txt" ] && [ -s "$out/zh.txt" ] &&
   [ -s "$out/repeat.txt" ] && [ -s "$out/single.txt" ]; then
  exit 0
fi
rm -f "$out/RECIPE"

# Enough characters that every case can be cut from the front (UTF-16 units >= characters).
en_chars=10200000
cjk_chars=10200000
zh_chars=1200000

chars() { wc -m < "$1" | tr -d ' '; }

# The manual pages' own text: requests dropped, the arguments of font and heading macros kept,
# escapes for fonts, spacing and special characters removed.
strip_roff() {
  sed -E \
    -e '/^[.'"'"']\\"/d' \
    -e 's/^[.](B|I|BR|BI|IB|IR|RB|RI|SB|SM|SH|SS|TP|IP|HP|PP|LP|P|Nm|Nd|Ar|Op|Fl|Xr|Pa|Dt|Sh|It|Li|Em|Sy|Dq|Qq|Ql)([[:space:]]+|$)/\2/' \
    -e '/^[.'"'"']/d' \
    -e 's/\\".*$//' \
    -e 's/\\f(\[[^]]*\]|\(..|.)//g' \
    -e 's/\\\*(\[[^]]*\]|\(..|.)//g' \
    -e 's/\\\((em|en)/—/g; s/\\\(..//g; s/\\\[[^]]*\]//g' \
    -e 's/\\[-]/-/g; s/\\e/\\/g; s/\\ / /g; s/\\[,\/&|^:c%)]//g' \
    -e 's/"//g'
}

man_pages() {
  local dir=$1
  find "$dir" -type f -name '*.gz' | sort | while read -r page; do
    zcat -- "$page" 2>/dev/null || true
  done | strip_roff
}

# Repeats the file's own text until it holds at least $2 characters. Only used when the packages
# give less text than a case needs; SOURCES then says how much was repeated.
fill_to() {
  local file=$1 want=$2 have
  have=$(chars "$file")
  [ "$have" -gt 0 ] || { echo "prepare_corpora: $file is empty" >&2; exit 1; }
  if [ "$have" -lt "$want" ]; then
    local copies=$(( (want + have - 1) / have ))
    local tmp="$file.fill"
    for _ in $(seq "$copies"); do cat "$file"; done > "$tmp"
    mv "$tmp" "$file"
    echo "  then the above repeated: $copies copies in all, $(chars "$file") characters"
  fi
}

sources="$out/SOURCES.tmp"
: > "$sources"

# English: verse numbers and chapter headings stay; they are part of the printed text.
bible 'gen1:1-rev22:21' < /dev/null > "$out/bible.part"
echo "en.txt: King James Bible (bible-kjv): $(chars "$out/bible.part") characters" >> "$sources"
find /usr/share/doc -name 'changelog.gz' -o -name 'changelog.Debian.gz' | sort | while read -r log; do
  zcat -- "$log" 2>/dev/null || true
done | head -c $((en_chars * 11 / 10)) > "$out/changelogs.part"
echo "  then changelogs under /usr/share/doc: $(chars "$out/changelogs.part") characters" >> "$sources"
cat "$out/bible.part" "$out/changelogs.part" > "$out/en.txt"
fill_to "$out/en.txt" "$en_chars" >> "$sources"

# Japanese: the Debian Reference first, so that the 1M case is made of it and ordinary prose;
# the other documents and the manual pages follow. ReStructuredText sources are plain enough.
{
  zcat /usr/share/debian-reference/debian-reference.ja.txt.gz > "$out/ref.part"
  echo "ja.txt: Debian Reference (debian-reference-ja): $(chars "$out/ref.part") characters"
  zcat /usr/share/developers-reference/ja/developers-reference.txt.gz \
       /usr/share/doc/maint-guide-ja/maint-guide.ja.txt.gz > "$out/guides.part"
  find /usr/share/doc/debian-policy/ja -name '*.rst.txt' | sort | xargs cat >> "$out/guides.part"
  echo "  then developers-reference-ja, maint-guide-ja and debian-policy-ja: $(chars "$out/guides.part") characters"
  man_pages /usr/share/man/ja > "$out/man.part"
  echo "  then the manual pages under /usr/share/man/ja: $(chars "$out/man.part") characters"
  cat "$out/ref.part" "$out/guides.part" "$out/man.part" > "$out/ja.txt"
  fill_to "$out/ja.txt" "$cjk_chars"
} >> "$sources"

{
  zcat /usr/share/debian-reference/debian-reference.zh-cn.txt.gz > "$out/ref.part"
  echo "zh.txt: Debian Reference (debian-reference-zh-cn): $(chars "$out/ref.part") characters"
  man_pages /usr/share/man/zh_CN > "$out/man.part"
  echo "  then the manual pages under /usr/share/man/zh_CN: $(chars "$out/man.part") characters"
  cat "$out/ref.part" "$out/man.part" > "$out/zh.txt"
  fill_to "$out/zh.txt" "$zh_chars"
} >> "$sources"

# One paragraph (Genesis 1:1-5, about 500 characters) repeated to 10 million units.
paragraph=$(bible 'gen1:1-5' < /dev/null | sed -E 's/^ +[0-9]+ //' | grep -v '^Genesis' | tr '\n' ' ' | tr -s ' ')
{ yes "$paragraph" || true; } | head -c "$en_chars" > "$out/repeat.txt"
echo "repeat.txt: one paragraph of ${#paragraph} characters repeated: $(chars "$out/repeat.txt") characters" >> "$sources"

{ head -c 1100000 /dev/zero; } | tr '\0' 'a' > "$out/single.txt"
echo "single.txt: the letter a: $(chars "$out/single.txt") characters" >> "$sources"

rm -f "$out"/*.part
mv "$sources" "$out/SOURCES"
echo "$recipe" > "$out/RECIPE"
