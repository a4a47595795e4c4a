#!/usr/bin/env bash
# Makes the .deb with CPack, unpacks it into a temporary root with dpkg -x, checks its contents and
# its dependency line with dpkg-deb, and has the unpacked tsbuild create the example's database.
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
trap 'rm -rf "$work"' EXIT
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

expected=(
  ./usr/bin/Tessaly_Help.html ./usr/bin/build-prc ./usr/bin/pilrc ./usr/bin/tsbuild ./usr/bin/tsdesigner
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
for program in tsdesigner tsbuild pilrc build-prc; do
  grep -Eq "^-rwxr-xr-x .* \./usr/bin/$program\$" "$work/listing" || fail "$program is not executable"
done

[ "$(dpkg-deb -f "$deb" Package)" = tessaly-designer ] || fail "wrong package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# What dpkg-shlibdeps finds for the programs: the C and C++ libraries and the Qt parts they link.
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends" == *", $library (>= "* ]] || fail "Depends lacks a versioned $library"
done

dpkg -x "$deb" "$work/root"
grep -q '^Exec=tsdesigner %f$' "$work/root/usr/share/applications/tsdesigner.desktop" || fail "desktop entry"
grep -q '<glob pattern="\*\.tsp"/>' "$work/root/usr/share/mime/packages/tessaly-project.xml" || fail "*.tsp type"

# The unpacked tsbuild must find the unpacked tools beside itself.
out=$(env PATH=/usr/bin:/bin "$work/root/usr/bin/tsbuild" --output-dir "$work/out" "$example") \
  || fail "the unpacked tsbuild could not create the example's database"
database=$work/out/CustomerSurvey.prc
[ "$out" = "$database" ] || fail "tsbuild printed '$out', not $database"
[ "$(head -c 14 "$database")" = CustomerSurvey ] || fail "the database is not named CustomerSurvey"
[ "$(dd if="$database" bs=1 skip=60 count=8 2>/dev/null)" = tsrmTvlc ] || fail "wrong type and creator"
echo "the unpacked tsbuild created $(basename "$database")"
