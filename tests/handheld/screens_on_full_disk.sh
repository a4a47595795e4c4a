#!/bin/sh
# Pictures written onto a full disk: each picture is either the older one of its name, whole, or the
# new one, whole; a picture that fails leaves no empty or partial file, and no new file beside it.
#
# Runs tsbuild --screens as an ordinary user on a small file system of its own, once where the folder
# takes new files (each picture a new file renamed over its name) and once where it does not (older
# pictures written in place, guarded by a copy in TMPDIR). Needs root to mount the file system (in a
# mount namespace of its own, gone when the test ends) and to drop to the user "nobody".
#
#     screens_on_full_disk.sh TSBUILD PROJECT.tsp LARGE.tsp
#
# PROJECT has several questions; LARGE's pictures are larger than a page of the file system, so that
# written in place over a one-page older picture they need room the disk has not.
set -eu

if [ "${1:-}" != "--inside" ]; then
  if [ "$(id -u)" != 0 ] || ! command -v unshare >/dev/null || ! command -v setpriv >/dev/null; then
    echo "SKIPPED: needs root, unshare and setpriv to mount a small file system and write as another user"
    exit 0
  fi
  if ! unshare -m --propagation private true 2>/dev/null; then
    echo "SKIPPED: no mount namespace can be made here"
    exit 0
  fi
  exec unshare -m --propagation private sh "$0" --inside "$@"
fi
shift
tsbuild=$1 fixture=$2 large=$3

work=$(mktemp -d)
trap 'umount "$work/disk" 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/disk" "$work/home" "$work/tmp" "$work/fresh" "$work/fresh-large"
if ! mount -t tmpfs -o size=64k,mode=755 tmpfs "$work/disk"; then
  echo "SKIPPED: cannot mount a small file system here"
  exit 0
fi
user=nobody
uid=$(id -u "$user") gid=$(id -g "$user")
mkdir -m 700 "$work/home/runtime"
chown "$uid:$gid" "$work/home" "$work/home/runtime" "$work/tmp"
cp "$fixture" "$work/project.tsp"
cp "$large" "$work/large.tsp"
chmod 644 "$work/project.tsp" "$work/large.tsp"

fail() { echo "FAIL: $*"; exit 1; }

as_user() {
  setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env HOME="$work/home" TMPDIR="$work/tmp" XDG_RUNTIME_DIR="$work/home/runtime" "$@"
}

# The pictures as they come out with room enough: their names and their bytes.
"$tsbuild" --screens "$work/fresh" --zoom 4 "$work/project.tsp" >/dev/null || fail "no pictures with room on the disk"
"$tsbuild" --screens "$work/fresh-large" --zoom 4 "$work/large.tsp" >/dev/null || fail "no pictures with room on the disk"
names=$(ls "$work/fresh")
large_names=$(ls "$work/fresh-large")
[ -n "$names" ] && [ -n "$large_names" ] || fail "no pictures were written"

fill_disk() { dd if=/dev/zero of="$work/disk/filler" bs=1024 2>/dev/null || true; }

# Every picture is the older one or the new one, whole; nothing else is in the folder or left in TMPDIR.
check_pictures() {
  folder=$1 fresh=$3 expected=$4
  [ "$(ls -A "$folder")" = "$expected" ] || fail "$2: the folder holds $(ls -A "$folder" | tr '\n' ' ')"
  for name in $expected; do
    if ! cmp -s "$folder/$name" "$work/older" && ! cmp -s "$folder/$name" "$fresh/$name"; then
      fail "$2: $name is neither the older picture nor the new one ($(wc -c <"$folder/$name") bytes)"
    fi
  done
  [ -z "$(ls -A "$work/tmp")" ] || fail "$2: copies left in TMPDIR: $(ls -A "$work/tmp")"
}

printf 'an older picture\n' >"$work/older"

# 1. The folder takes new files: half the names hold an older picture, the other half nothing.
mkdir "$work/disk/new"
chown "$uid:$gid" "$work/disk/new"
odd=1
for name in $names; do
  if [ $odd = 1 ]; then cp "$work/older" "$work/disk/new/$name"; chown "$uid:$gid" "$work/disk/new/$name"; fi
  odd=$((1 - odd))
done
fill_disk
if as_user "$tsbuild" --screens "$work/disk/new" --zoom 4 "$work/project.tsp" >/dev/null 2>"$work/err"; then
  fail "every picture was written onto a full disk"
fi
grep -q "No space left on device" "$work/err" || fail "the reason was not given: $(cat "$work/err")"
for entry in $(ls -A "$work/disk/new"); do
  echo "$names" | grep -q -x -F "$entry" || fail "left in the folder: $entry"
done
odd=1
for name in $names; do
  if [ $odd = 1 ]; then
    cmp -s "$work/disk/new/$name" "$work/older" || cmp -s "$work/disk/new/$name" "$work/fresh/$name" \
      || fail "$name is neither the older picture nor the new one"
  elif [ -e "$work/disk/new/$name" ]; then
    cmp -s "$work/disk/new/$name" "$work/fresh/$name" || fail "a failed picture left $name behind"
  fi
  odd=$((1 - odd))
done
rm -f "$work/disk/filler"

# 2. The folder takes no new file from the user: every name holds an older picture of the user's,
# which is written in place.
mkdir "$work/disk/locked"
for name in $large_names; do
  cp "$work/older" "$work/disk/locked/$name"
  chown "$uid:$gid" "$work/disk/locked/$name"
done
fill_disk
if as_user "$tsbuild" --screens "$work/disk/locked" --zoom 4 "$work/large.tsp" >/dev/null 2>"$work/err"; then
  fail "every picture was written in place onto a full disk"
fi
grep -q "No space left on device" "$work/err" || fail "the reason was not given: $(cat "$work/err")"
check_pictures "$work/disk/locked" "in place" "$work/fresh-large" "$large_names"

# 3. With room again, the same runs write every picture whole.
rm -f "$work/disk/filler"
as_user "$tsbuild" --screens "$work/disk/locked" --zoom 4 "$work/large.tsp" >/dev/null \
  || fail "the pictures were not written in place with room on the disk"
as_user "$tsbuild" --screens "$work/disk/new" --zoom 4 "$work/project.tsp" >/dev/null \
  || fail "the pictures were not written with room on the disk"
for name in $large_names; do
  cmp -s "$work/disk/locked/$name" "$work/fresh-large/$name" || fail "in place: $name was not written whole"
done
for name in $names; do
  cmp -s "$work/disk/new/$name" "$work/fresh/$name" || fail "$name was not written whole"
done
check_pictures "$work/disk/new" "with room" "$work/fresh" "$names"

echo "pictures that ran out of room left the older ones whole and nothing else behind"
