#!/usr/bin/env bash
# The installed application, as a user and the desktop meet it:
#   install_check.sh BUILD_DIR [PACKAGE.deb]
# installs BUILD_DIR under /usr into a temporary DESTDIR and runs the programs from there (the
# tree finds its share folder relative to its programs); validates the desktop entry, the
# AppStream metadata and the manual pages (each option of each command's --help among them);
# checks every command's --version; runs the installed quill-script on the installed demo drive
# and quillomatic --restore-demo on a user's drive; makes a thumbnail as the thumbnailer entry
# says; and has the MIME database made from the installed types tell the suite's files from
# others of the same extension. Given the package, checks that it holds the same files.
set -euo pipefail
build=$(cd "$1" && pwd)
deb=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
expect() { # DESCRIPTION EXPECTED ACTUAL
  [[ $2 == "$3" ]] || fail "$1: expected [$2], got [$3]"
}

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
share=$usr/share
bin=$usr/bin
programs=(quillomatic quill-script quill-image quill-check quill-export)
id=$(basename "$share"/applications/*.desktop .desktop)

# The tree.
for file in bin/{quillomatic,quill-script,quill-image,quill-check,quill-export} \
  share/quillomatic/DEMO.SHW share/quillomatic/quil.doc \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  share/mime/packages/quillomatic.xml share/thumbnailers/quillomatic.thumbnailer \
  share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/"$id".png \
  share/man/man1/{quillomatic,quill-script,quill-image,quill-check,quill-export}.1.gz \
  share/doc/quillomatic/copyright share/doc/quillomatic/changelog.gz; do
  [[ -f $usr/$file ]] || fail "not installed: /usr/$file"
done
for size in 16 32 48 64 128 256; do
  header=$(od -An -tx1 -j16 -N8 "$share/icons/hicolor/${size}x$size/apps/$id.png" | tr -d ' \n')
  expect "icon ${size}x$size" "$(printf '%08x%08x' "$size" "$size")" "$header"
done

# The desktop's validators.
desktop-file-validate "$share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
exec_line=$(sed -n 's/^Exec=//p' "$share/applications/$id.desktop")
expect "desktop entry's Exec" "quillomatic --user-drive %f" "$exec_line"

# Versions: every command prints the package's, which the changelog and the metadata name.
version=$(zcat "$share/doc/quillomatic/changelog.gz" | sed -n '1s/^quillomatic (\([^)]*\)).*/\1/p')
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" ||
  fail "the metadata has no release $version"
for program in "${programs[@]}"; do
  expect "$program --version" "$program $version" "$("$bin/$program" --version)"
done

# Manual pages: shown without a warning, and naming every option the command's --help names.
for program in "${programs[@]}"; do
  page=$share/man/man1/$program.1.gz
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >"$work/$program.txt") ||
    fail "man -l $program"
  expect "man -l $program: warnings" "" "$warnings"
  grep -q "^NAME" "$work/$program.txt" || fail "man page $program has no NAME"
  helps=("$("$bin/$program" --help)")
  if [[ $program == quill-image ]]; then
    for command in $("$bin/$program" --help | sed -n '/^Subcommands:/,$s/^  \([a-z-]*\) .*/\1/p'); do
      helps+=("$("$bin/$program" "$command" --help)")
      grep -qw -- "$command" "$work/$program.txt" || fail "man page $program lacks $command"
    done
  fi
  for option in $(printf '%s\n' "${helps[@]}" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" "$work/$program.txt" || fail "man page $program lacks $option"
  done
done

# The installed script driver on the installed demo drive, which it leaves as it was.
demo=$share/quillomatic
before=$(ls -l --time-style=+%s "$demo")
shown=$(cd "$demo" && printf 'wait 1\nscreen\n' | "$bin/quill-script" --play DEMO.SHW -)
[[ $shown == *"QUILLOMATIC SLIDE SHOW"* ]] || fail "the installed demo show: $shown"
expect "the demo drive after the show" "$before" "$(ls -l --time-style=+%s "$demo")"

# The user's drive from the installed demo drive: made once, a lost file put back.
export XDG_DATA_HOME=$work/data
"$bin/quillomatic" --restore-demo >"$work/restore.log"
diff -r "$demo" "$XDG_DATA_HOME/quillomatic" || fail "the user's drive differs from the demo drive"
rm "$XDG_DATA_HOME/quillomatic/PART2.SHW"
expect "restored" "quillomatic: put back $XDG_DATA_HOME/quillomatic/PART2.SHW" \
  "$("$bin/quillomatic" --restore-demo)"
# A file a file manager hands over whose name the program cannot open by is refused before any
# window (no display here, so no message box).
printf 'x' >"$work/My show.shw"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$bin/quillomatic" --user-drive "$work/My show.shw" \
  2>"$work/refused.log" || status=$?
expect "a show with a name that is not a DOS name: status" 2 "$status"
grep -q "not a DOS file name" "$work/refused.log" || fail "refused show: $(cat "$work/refused.log")"

# The thumbnailer, run as its entry says.
thumbnail_exec=$(sed -n 's/^Exec=//p' "$share/thumbnailers/quillomatic.thumbnailer")
thumbnail_exec=${thumbnail_exec//%i/$demo/STAGE.SCN}
thumbnail_exec=${thumbnail_exec//%o/$work/thumbnail.png}
thumbnail_exec=${thumbnail_exec//%s/128}
read -r -a command <<<"$thumbnail_exec"
PATH=$bin:$PATH "${command[@]}" >/dev/null || fail "thumbnailer: $thumbnail_exec"
expect "thumbnail's size" "0000008000000060" \
  "$(od -An -tx1 -j16 -N8 "$work/thumbnail.png" 2>/dev/null | tr -d ' \n')"

# The file types: the suite's files by extension and by content, a scene of the same extension
# as a scene.
mkdir -p "$work/mime" "$work/files"
cp -r "$share/mime" "$work/mime/"
XDG_DATA_DIRS=$work/mime:/usr/share update-mime-database "$work/mime/mime"
cp "$demo/DEMO.SHW" "$demo/STAGE.SCN" "$demo/BOAT.PIC" "$work/files/"
cp "$demo/DEMO.SHW" "$work/files/show"
cp "$demo/STAGE.SCN" "$work/files/screen"
cp "$demo/MARK.PIC" "$work/files/picture"
printf '[gd_scene load_steps=2 format=3]\n' >"$work/files/level.scn"
while read -r file type; do
  found=$(XDG_DATA_DIRS=$work/mime:/usr/share XDG_DATA_HOME=$work/none \
    gio info -a standard::content-type "$work/files/$file" | sed -n 's/.*content-type: //p')
  expect "the type of $file" "$type" "$found"
done <<'EOF'
DEMO.SHW application/x-quillomatic-show
STAGE.SCN image/x-quillomatic-screen
BOAT.PIC image/x-quillomatic-picture
show application/x-quillomatic-show
screen image/x-quillomatic-screen
picture image/x-quillomatic-picture
level.scn application/x-godot-scene
EOF

# The package holds what the install holds.
if [[ -n $deb ]]; then
  installed=$(cd "$root" && find . -type f | sed 's|^\./|/|' | sort)
  packaged=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort)
  [[ $installed == "$packaged" ]] ||
    fail "the package and the install differ: $(diff <(echo "$installed") <(echo "$packaged"))"
fi

[[ $failures -eq 0 ]] || exit 1
echo "installed application: the tree, validators, versions, manual pages, demo drive," \
  "user's drive, thumbnailer and file types checked${deb:+, and the package holds the same files}"
