#!/usr/bin/env bash
# Builds the Debian package with CPack, checks it with lintian, installs it
# with apt-get on this machine, starts the installed program under Xvfb with
# trayer as a fresh user, validates the installed desktop files, and purges
# the package again, checking that nothing of it is left behind.
# Needs root or passwordless sudo: skipped (77) with a message otherwise, and
# when a korvel-notes package is installed already (it is not touched then).
# Usage: check_deb_package.sh <build folder> <project version> <program test>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$1"
version="$2"
program_test="$3"
id=io.korvel.Notes
package=korvel-notes

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "--- $*"; }

if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "SKIP: installing a package needs root or passwordless sudo"
  exit 77
fi
package_status() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true; }
if [[ $(package_status) =~ (ok installed|config-files|half-) ]]; then
  echo "SKIP: a $package package is installed on this machine; this test installs and purges its own"
  exit 77
fi
for tool in cpack lintian dpkg-shlibdeps fakeroot apt-get appstreamcli desktop-file-validate xvfb-run trayer; do
  command -v "$tool" >/dev/null || fail "$tool not found (scripts/install-deps.sh --test installs it)"
done

tmp=$(mktemp -d)
user=""
installed=0
cleanup() {
  if [[ $installed -eq 1 ]]; then
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >/dev/null 2>&1 || true
  fi
  if [[ -n "$user" ]]; then
    # Whatever the test's own user still runs, by process id.
    for pid in $(ps -o pid= -u "$user" 2>/dev/null); do kill -KILL "$pid" 2>/dev/null || true; done
    userdel "$user" 2>/dev/null || true
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
chmod 755 "$tmp"

step "package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >"$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb="$tmp/package/${package}_${version}_amd64.deb"
[[ -f "$deb" ]] || { ls "$tmp/package"; fail "cpack made no ${package}_${version}_amd64.deb"; }
[[ $(dpkg-deb -f "$deb" Package) == "$package" ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version $(dpkg-deb -f "$deb" Version), not $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Computed from the binaries: the Qt libraries the program links, with versions.
for library in libqt6widgets6 libqt6network6 libqt6keychain1 libc6; do
  grep -Eq "(^|, )$library \(>= " <<<"$depends" || fail "Depends lacks $library with a version"
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/korvel-notes ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/48x48/apps/$id.png \
            ./usr/share/doc/$package/copyright ./usr/share/doc/$package/changelog.gz \
            ./usr/share/man/man1/korvel-notes.1.gz; do
  grep -qx "$path" <<<"$contents" || fail "the package lacks $path"
done
grep -q 'korvel-dev-server' <<<"$contents" && fail "the demo server is in the package"

step "lintian"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

# A fresh user account (as root) for the installed program, made before the
# system is looked at, so that its own entries in /etc do not count.
mkdir -m 700 "$tmp/home"
if [[ $(id -u) -eq 0 ]]; then
  user="korvel-pkgtest-$$"
  useradd --no-create-home --home-dir "$tmp/home" --shell /bin/bash --user-group "$user"
  chown "$user:" "$tmp/home"
fi

# What is on the system outside home folders, before and after.
snapshot() {
  find /usr /etc /opt /var/lib /var/opt -xdev \
    \( -path /var/lib/dpkg -o -path /var/lib/apt -o -path /var/lib/ucf -o -path /var/lib/systemd \) -prune \
    -o -print 2>/dev/null | sort
}
snapshot >"$tmp/before"

step "install"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log"; fail "apt-get install failed"; }
installed=1
[[ -x /usr/bin/korvel-notes ]] || fail "/usr/bin/korvel-notes not installed"
desktop-file-validate /usr/share/applications/$id.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net --no-color /usr/share/metainfo/$id.metainfo.xml || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" /usr/share/metainfo/$id.metainfo.xml || fail "the installed metainfo lacks release $version"
# The main entry's command (its first Exec line), as a desktop finds it.
exec_line=$(grep -m1 '^Exec=' /usr/share/applications/$id.desktop)
exec_command=${exec_line#Exec=}
exec_command=${exec_command%% *}
[[ $(env -i PATH=/usr/local/bin:/usr/bin:/bin bash -c 'command -v "$1"' _ "$exec_command") == /usr/bin/korvel-notes ]] \
  || fail "the desktop entry's $exec_line does not start the installed program"

step "run the installed program"
# The program test and its helpers, readable by the fresh user wherever the
# build folder lives.
rig="$tmp/rig"
mkdir -p "$rig"
cp "$program_test" "$(dirname "$program_test")/korvel_wait_for_tray" "$root/tests/support/run-isolated.sh" "$rig/"
chmod -R a+rX "$rig"
run=(env -i PATH=/usr/bin:/bin LANG=C.UTF-8 KORVEL_NOTES_EXECUTABLE=/usr/bin/korvel-notes
     HOME="$tmp/home" TMPDIR="$tmp/home"
     dbus-run-session -- "$rig/run-isolated.sh" --tray "$rig/$(basename "$program_test")"
     startsShownAndFocused secondStartBringsTheFirstUp quitFromTheTrayMenuEndsWithZero openAtLoginStartsThisProgram)
if [[ -n "$user" ]]; then
  echo "(as the fresh user $user)"
  runuser -u "$user" -- "${run[@]}" || fail "the installed program did not run as expected"
else
  echo "(not root: runs as $(id -un) with a fresh home)"
  "${run[@]}" || fail "the installed program did not run as expected"
fi

step "purge"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >"$tmp/apt.log" 2>&1 \
  || { cat "$tmp/apt.log"; fail "apt-get purge failed"; }
installed=0
[[ $(package_status) =~ ^(|unknown ok not-installed)$ ]] || fail "after purge the package is: $(package_status)"
snapshot >"$tmp/after"
# New files owned by no package (others may be installing at the same time),
# apart from caches that desktop triggers rebuild.
leftovers=()
while IFS= read -r path; do
  case "$path" in
    */icon-theme.cache|*/mimeinfo.cache|*/desktop.*.cache|/var/lib/menu-xdg/*|/var/lib/apt*|/var/lib/dpkg*) continue ;;
  esac
  dpkg -S "$path" >/dev/null 2>&1 && continue
  leftovers+=("$path")
done < <(comm -13 "$tmp/before" "$tmp/after")
[[ ${#leftovers[@]} -eq 0 ]] || fail "left behind after purge: ${leftovers[*]}"
while IFS= read -r path; do
  [[ -z "$path" || "$path" == "./" ]] && continue
  path="/${path#./}"
  [[ -d "$path" ]] && continue
  [[ -e "$path" ]] && fail "$path is still there after purge"
done <<<"$contents"
echo "package installed, ran and was removed cleanly"
