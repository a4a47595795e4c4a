#!/usr/bin/env bash
# Makes the .deb with CPack, unpacks it into a temporary root with dpkg -x, checks its contents and
# its dependency line with dpkg-deb, and runs the unpacked programs as a user who cannot write the
# program folder (as "nobody" when the test runs as root): tsbuild creates the example's database
# with the tools of the program folder, and the designer keeps its settings in the user's
# configuration folder.
# Usage: check_deb.sh BUILD_DIR EXAMPLE.tsp
set -euo pipefail
build=$1
example=$2
for tool in cpack dpkg-deb dpkg-shlibdeps file; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is not installed, so no package can be made here"
    exit 0
  fi
done
work=$(mktemp -d)
designer_pid=
# The processes still running a program of the unpacked package, whoever started them.
package_processes() {
  local exe pids=()
  for exe in /proc/[0-9]*/exe; do
    [[ "$(readlink "$exe" 2>/dev/null)" == "$work/root/"* ]] && pids+=("${exe//[!0-9]/}")
  done
  echo "${pids[*]}"
}
# Ends the designer's whole process group (its pid is the group's id) and waits until none of it is left.
end_designer() {
  [ -n "$designer_pid" ] || return 0
  kill -TERM -- "-$designer_pid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 -- "-$designer_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "-$designer_pid" 2>/dev/null || true
  wait "$designer_pid" 2>/dev/null || true
  designer_pid=
}
cleanup() {
  end_designer
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack could not make the package"
fi
debs=("$work"/pack/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "made $(basename "$deb")"

# Only tsdesigner and tsbuild are on the path; our pilrc and build-prc stay in the program folder.
program=usr/lib/tessaly-designer
expected=(
  ./usr/bin/tsbuild ./usr/bin/tsdesigner
  ./$program/Tessaly_Help.html ./$program/build-prc ./$program/pilrc ./$program/tsbuild ./$program/tsdesigner
  ./usr/share/applications/tsdesigner.desktop
  ./usr/share/icons/hicolor/16x16/apps/tsdesigner.png ./usr/share/icons/hicolor/24x24/apps/tsdesigner.png
  ./usr/share/icons/hicolor/256x256/apps/tsdesigner.png ./usr/share/icons/hicolor/32x32/apps/tsdesigner.png
  ./usr/share/icons/hicolor/48x48/apps/tsdesigner.png
  ./usr/share/mime/packages/tessaly-project.xml
)
dpkg-deb -c "$deb" >"$work/listing"
awk '$1 !~ /^d/ {print $6}' "$work/listing" | LC_ALL=C sort >"$work/files"
printf '%s\n' "${expected[@]}" | LC_ALL=C sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the list above"
for tool in tsdesigner tsbuild pilrc build-prc; do
  grep -Eq "^-rwxr-xr-x .* \./$program/$tool\$" "$work/listing" || fail "$tool is not executable"
done
for command in tsdesigner tsbuild; do
  grep -Eq "^l.* \./usr/bin/$command -> \.\./lib/tessaly-designer/$command\$" "$work/listing" \
    || fail "/usr/bin/$command is not a link to the program folder's $command"
done

[ "$(dpkg-deb -f "$deb" Package)" = tessaly-designer ] || fail "wrong package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# What dpkg-shlibdeps finds for the programs: the C and C++ libraries and the Qt parts they link.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libxlsxwriter4; do
  [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks a versioned $library"
done

dpkg -x "$deb" "$work/root"
grep -q '^Exec=tsdesigner %f$' "$work/root/usr/share/applications/tsdesigner.desktop" || fail "desktop entry"
grep -q '<glob pattern="\*\.tsp"/>' "$work/root/usr/share/mime/packages/tessaly-project.xml" || fail "*.tsp type"

# The programs run as a user who cannot write the program folder, with a home of their own.
chmod 755 "$work"
chmod -R a-w "$work/root/$program"
home=$work/home
mkdir -p "$home" "$work/out"
cp "$example" "$home/"
as_user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null 2>&1 || fail "setpriv is needed to run the programs as another user"
  user_id=$(id -u nobody) && group_id=$(id -g nobody) || fail "there is no user 'nobody' to run the programs as"
  chown "$user_id:$group_id" "$home" "$work/out"
  as_user=(setpriv --reuid="$user_id" --regid="$group_id" --clear-groups)
fi
run_as_user() {
  "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"
}
# The same in the background, as a process of its own: setsid, setpriv and env each replace the
# process rather than start a child, so $! is the program itself and the leader of a new process group
# (a function put in the background would be a subshell, and ending it would leave the program running).
start_as_user() {
  setsid "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@" &
  designer_pid=$!
}
[ -w "$work/root/$program" ] && [ ${#as_user[@]} = 0 ] && fail "the program folder can still be written"

# Through the link on the path, help and version need no display.
version=$(run_as_user "$work/root/usr/bin/tsdesigner" --version) || fail "tsdesigner --version failed"
[[ "$version" == "Tessaly Designer "* ]] || fail "tsdesigner --version printed '$version'"

# tsbuild started through its link must find the tools in the program folder.
out=$(run_as_user "$work/root/usr/bin/tsbuild" --output-dir "$work/out" "$home/$(basename "$example")") \
  || fail "the unpacked tsbuild could not create the example's database"
database=$work/out/CustomerSurvey.prc
[ "$out" = "$database" ] || fail "tsbuild printed '$out', not $database"
[ "$(head -c 14 "$database")" = CustomerSurvey ] || fail "the database is not named CustomerSurvey"
[ "$(dd if="$database" bs=1 skip=60 count=8 2>/dev/null)" = tsrmTvlc ] || fail "wrong type and creator"
echo "the unpacked tsbuild created $(basename "$database")"

# The designer started through its link, on the offscreen platform: after the splash it reads its
# settings, and on a first start writes the default into the user's configuration folder (a file
# it could not write would be reported in a message box instead). It is ended once the file is there.
settings="$home/.config/Corvantis/Tessaly Designer/settings.ini"
start_as_user QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$home" "$work/root/usr/bin/tsdesigner" --no-update-check \
  >"$work/designer.log" 2>&1
for _ in $(seq 600); do
  [ -f "$settings" ] && break
  kill -0 "$designer_pid" 2>/dev/null || { cat "$work/designer.log"; fail "the designer ended at start-up"; }
  sleep 0.1
done
[ -f "$settings" ] || fail "the designer wrote no settings into the user's configuration folder"
[ "$(readlink "/proc/$designer_pid/exe")" = "$work/root/$program/tsdesigner" ] \
  || fail "the process started is not the designer itself: $(readlink "/proc/$designer_pid/exe")"
end_designer
left=$(package_processes)
[ -z "$left" ] || fail "programs of the package are still running after the test ended them: $left"
[ "$(cat "$settings")" = "$(printf '<Tsdesigner>\r\n<ShowOpenForm>1</ShowOpenForm>\r\n</Tsdesigner>')" ] \
  || fail "the user's settings are not the default: $(cat "$settings")"
[ ! -e "$work/root/$program/settings.ini" ] || fail "settings were written into the program folder"
[ -f "$work/root/$program/Tessaly_Help.html" ] || fail "the help file is not beside the designer"
echo "the unpacked designer keeps its settings in the user's configuration folder"
