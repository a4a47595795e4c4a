#!/bin/sh
# A save or an export that fails in the middle must leave the original file as it was.
#
# The folder of the file lets an ordinary user change the file but not add one, so there is no room
# for a temporary file and the file is written in place; the file system is a few hundred KB and full,
# so the write runs out of room half way. Needs root to mount the small file system (in a mount
# namespace of its own, gone when the test ends) and to drop to the user "nobody" for the writes.
#
#     save_on_full_disk.sh SAVE_HELPER TSBUILD PROJECT.tsp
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
helper=$1 tsbuild=$2 fixture=$3

work=$(mktemp -d)
trap 'umount "$work/disk" 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/disk" "$work/backup" "$work/home" "$work/locked"
if ! mount -t tmpfs -o size=256k,mode=755 tmpfs "$work/disk"; then
  echo "SKIPPED: cannot mount a small file system here"
  exit 0
fi
user=nobody
uid=$(id -u "$user") gid=$(id -g "$user")
chown "$uid:$gid" "$work/backup" "$work/home"
chmod 755 "$work/locked" # the user cannot write here

fail() { echo "FAIL: $*"; exit 1; }

# Runs a command as the ordinary user, with a home and a temporary folder of its own.
as_user() {
  setpriv --reuid="$uid" --regid="$gid" --clear-groups \
    env HOME="$work/home" TMPDIR="$work/backup" QT_QPA_PLATFORM=offscreen "$@"
}

# The project folder takes no new file from the user; the project and a list in it are the user's.
mkdir "$work/disk/project"
cp "$fixture" "$work/disk/project/survey.tsp"
printf 'Order,Title\r\n1,old list\r\n' > "$work/disk/project/list.csv"
chown "$uid:$gid" "$work/disk/project/survey.tsp" "$work/disk/project/list.csv"
cp "$work/disk/project/survey.tsp" "$work/survey.orig"
cp "$work/disk/project/list.csv" "$work/list.orig"

fill_disk() { dd if=/dev/zero of="$work/disk/filler" bs=4096 2>/dev/null || true; }
free_disk() { rm -f "$work/disk/filler"; }
only_originals_left() {
  [ "$(ls -A "$work/disk/project" | tr '\n' ' ')" = "list.csv survey.tsp " ] || fail "left in the project folder: $(ls -A "$work/disk/project")"
  [ -z "$(ls -A "$work/backup")" ] || fail "copies left behind: $(ls -A "$work/backup")"
}

# 1. The disk fills while the project is written in place: the original is put back.
fill_disk
if as_user "$helper" "$work/disk/project/survey.tsp" "$work/backup" 50 2>"$work/err"; then
  fail "the save succeeded on a full disk"
fi
grep -q "No space left on device" "$work/err" || fail "the reason was not given: $(cat "$work/err")"
cmp -s "$work/disk/project/survey.tsp" "$work/survey.orig" || fail "the project was changed by a failed save"
only_originals_left

# 2. The same for the question list exported over an older list; the project, on another disk, is
# large enough for its list to outgrow the room the old list takes.
cp "$fixture" "$work/big.tsp"
"$helper" "$work/big.tsp" "$work/backup" 50 || fail "cannot make the larger project"
chmod 644 "$work/big.tsp"
if as_user "$tsbuild" --export-csv "$work/disk/project/list.csv" "$work/big.tsp" \
  >/dev/null 2>"$work/err"; then
  fail "the export succeeded on a full disk"
fi
cmp -s "$work/disk/project/list.csv" "$work/list.orig" || fail "the list was changed by a failed export"
only_originals_left

# 3. No copy can be kept: nothing is written in place at all.
if as_user "$helper" "$work/disk/project/survey.tsp" "$work/locked" 1 2>"$work/err"; then
  fail "the save succeeded without a copy of the original"
fi
grep -q "no copy of the file could be kept" "$work/err" || fail "the reason was not given: $(cat "$work/err")"
cmp -s "$work/disk/project/survey.tsp" "$work/survey.orig" || fail "the project was changed without a copy"

# 4. With room on the disk the same save and export go through, and the copies go.
free_disk
as_user "$helper" "$work/disk/project/survey.tsp" "$work/backup" 50 || fail "the save failed with room on the disk"
as_user "$tsbuild" --export-csv "$work/disk/project/list.csv" "$work/disk/project/survey.tsp" >/dev/null \
  || fail "the export failed with room on the disk"
grep -q "Added49" "$work/disk/project/list.csv" || fail "the saved project does not hold the new questions"
only_originals_left

echo "a failed save or export on a full disk left the original as it was"
