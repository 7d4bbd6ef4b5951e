#!/usr/bin/env bash
# Installed-package test: builds the recallpad and keeperpage .debs (tools/package.sh), validates
# the desktop entry, the AppStream metadata and both packages (lintian, failing on errors),
# installs them with apt, starts the installed program under Xvfb (start-up, the training journal,
# the tutorial page, the logo movie) and the installed host on 127.0.0.1, and purges everything
# again, also the dependencies that apt pulled in for them.
# Needs root (CI runs as root); uses sudo -n otherwise.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)

readonly title='Zentravo 2.81j'
readonly title_re='^Zentravo 2\.81j$'
readonly support_title='サポート情報'
readonly journal_title='学習記録'
readonly app_id=org.example.recallpad
readonly sysdir=/usr/share/recallpad
readonly pkgs=(recallpad keeperpage)

log() { echo "packages: $*" >&2; }
fail() {
  echo "packages: FAILED: $*" >&2
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.2
  done
}

# ---------------------------------------------------------------------------------------------
# Inside Xvfb: the installed program's start-up, training journal, tutorial page and logo movie.
# Called by the main part below as: xvfb-run -a bash packages.sh --inside-x <workdir>
# ---------------------------------------------------------------------------------------------
visible_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
has_window() { [ -n "$(visible_windows "$1")" ]; }
# A message box without a title of its own carries the program's title: a second such window.
message_box_up() { [ "$(visible_windows "$title_re" | wc -l)" -gt 1 ]; }

inside_x() {
  local work=$1
  # xdg-open is what hands the tutorial page to a browser; a stand-in records what it was given.
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened.txt"
EOF
  chmod +x "$work/bin/xdg-open"
  export PATH="$work/bin:$PATH"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
  export HOME="$work/home"
  mkdir -p "$HOME"
  export XDG_DATA_HOME="$work/data"
  unset QT_QPA_PLATFORM

  local started=$SECONDS
  /usr/bin/recallpad >"$work/recallpad.log" 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

  # The main window follows a 1.8 s splash.
  if ! wait_for 30 has_window "$title_re"; then
    xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /' >&2 || true
    sed 's/^/  recallpad: /' "$work/recallpad.log" >&2
    fail "no window titled \"$title\" within 30 s of starting /usr/bin/recallpad"
  fi
  local main
  main=$(visible_windows "$title_re" | head -n1)
  log "main window \"$title\" shown after about $((SECONDS - started)) s: $(xdotool getwindowgeometry "$main" | tr '\n' ' ')"
  kill -0 "$pid" 2>/dev/null || fail "recallpad exited after showing its window"

  # The training journal: opened once the main window is up, it keeps an answer played with the
  # keyboard (F5 starts, the answer box takes the keys once the 2 s display is over, Enter
  # checks), with the display time the program measured; Ctrl+J opens its window.
  local journal="$XDG_DATA_HOME/recallpad/journal.sqlite"
  wait_for 10 test -s "$journal" || fail "no training journal at $journal once the main window showed"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers F5
  sleep 3
  xdotool type --delay 30 12345
  xdotool key --clearmodifiers Return
  local answer_re='^[^,]*,digits,0,5,2000\.000,[0-9]+\.[0-9]{3},[0-9]{5},12345,(correct|wrong),'
  if ! wait_for 10 bash -c "/usr/bin/recallpad --export-journal - | grep -Eq '$answer_re'"; then
    /usr/bin/recallpad --export-journal - | sed 's/^/  journal: /' >&2 || true
    fail "the answer played in the installed program is not in its journal with a measured display time"
  fi
  log "the answer played is in the journal, with its measured display time"
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+j
  wait_for 10 has_window "^$journal_title\$" ||
    fail "Ctrl+J did not open the journal window \"$journal_title\""
  message_box_up && fail "a message box is up beside the journal window"
  log "Ctrl+J opened the journal window"

  # F1 opens the tutorial page from the system folder of the installed program.
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers F1
  if ! wait_for 10 grep -q "$sysdir/vlthlp/index.htm" "$work/opened.txt"; then
    log "handed to xdg-open: $(cat "$work/opened.txt" 2>/dev/null || echo nothing)"
    if message_box_up; then
      fail "F1 showed a message box instead of opening $sysdir/vlthlp/index.htm (\"Helpview error (no html)\": the installed program looks for its system folder elsewhere)"
    fi
    fail "F1 did nothing: the Help menu's tutorial item (ch) is not connected to the tutorial page"
  fi
  log "F1 opened $(head -n1 "$work/opened.txt")"

  # The support window plays the logo movie; a missing movie shows a message box titled like the
  # main window before the support window opens.
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers ctrl+s
  if ! wait_for 10 has_window "^$support_title\$"; then
    if message_box_up; then
      fail "Ctrl+S showed a message box before the support window (\"Preview error (no movie)\": $sysdir/logo.swf was not found)"
    fi
    fail "Ctrl+S did nothing: the Help menu's support item is not connected to the support window \"$support_title\""
  fi
  sleep 0.5
  message_box_up && fail "a message box is up beside the support window (\"Preview error (no movie)\"?)"
  log "support window open, no message box"
  kill -0 "$pid" 2>/dev/null || fail "recallpad exited while the support window opened"
}

if [ "${1:-}" = "--inside-x" ]; then
  inside_x "$2"
  exit 0
fi

# ---------------------------------------------------------------------------------------------
# The installed keeperpage host, run as an unprivileged user like its service, on 127.0.0.1.
# ---------------------------------------------------------------------------------------------
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

# POSTs a password typed into the page with token $2 at $1; prints the answer.
check_password() {
  curl -sS --max-time 30 -X POST -H "X-Keeper-Token: $2" -H 'Content-Type: text/plain' \
    --data-binary "$3" "$1check"
}

keeper_check() {
  local dir="$work/keeper"
  mkdir "$dir"
  chown nobody:nogroup "$dir"
  chmod 0700 "$dir"
  local hash="$dir/password-hash" support=https://support.example.com
  local options=(--address 127.0.0.1 --port 0 --password-file "$hash" --support-host "$support")

  if systemd-analyze --version >/dev/null 2>&1; then
    systemd-analyze verify --man=no /usr/lib/systemd/system/keeperpage-host.service ||
      fail "systemd-analyze verify keeperpage-host.service"
  fi

  # Without a password the host must refuse to start.
  if (cd "$dir" && as_nobody timeout 10 keeperpage-host serve "${options[@]}") >"$dir/out" 2>&1; then
    fail "keeperpage-host served without a password"
  fi
  grep -q 'not starting: no administrator password is set' "$dir/out" ||
    { cat "$dir/out" >&2; fail "keeperpage-host without a password"; }
  # Nor without a support site: the installed configuration names none.
  if (cd "$dir" && as_nobody timeout 10 keeperpage-host serve --address 127.0.0.1 --port 0 \
    --password-file "$hash") >"$dir/out" 2>&1; then
    fail "keeperpage-host served without a support site"
  fi
  grep -q 'not starting: no support site is set' "$dir/out" ||
    { cat "$dir/out" >&2; fail "keeperpage-host without a support site"; }

  local password
  password="rp-$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
  printf '%s\n' "$password" | (cd "$dir" && as_nobody keeperpage-host set-password --password-file "$hash") >/dev/null ||
    fail "keeperpage-host set-password"
  [ "$(stat -c %a "$hash")" = 600 ] || fail "the password hash is not mode 0600"
  grep -qF "$password" "$hash" && fail "the password file holds the password in the clear"

  (cd "$dir" && exec setpriv --reuid=nobody --regid=nogroup --clear-groups \
    keeperpage-host serve "${options[@]}") >"$dir/host.out" 2>"$dir/host.err" &
  host_pid=$!
  if ! wait_for 20 grep -q 'listening on http://127.0.0.1:' "$dir/host.out"; then
    cat "$dir/host.out" "$dir/host.err" >&2
    fail "keeperpage-host did not start listening on 127.0.0.1"
  fi
  local url
  url=$(sed -n 's|.*listening on \(http://127\.0\.0\.1:[0-9]*/\).*|\1|p' "$dir/host.out" | head -n1)
  log "host listening at $url"

  curl -fsS --max-time 30 "$url" >"$dir/page.html" || fail "curl $url"
  grep -q 'Enter the password' "$dir/page.html" || fail "the page at $url lacks \"Enter the password\""
  local token
  token=$(sed -n 's/.*name="keeperpage-token" content="\([0-9a-f]*\)".*/\1/p' "$dir/page.html")
  [ -n "$token" ] || fail "the page at $url carries no page token"

  check_password "$url" "$token" "${password}x" >"$dir/wrong.json"
  grep -q 'incorrect' "$dir/wrong.json" || fail "a wrong password got: $(cat "$dir/wrong.json")"
  check_password "$url" "$token" "$password" >"$dir/right.json"
  grep -qF "$support/vlt_suppprt/index.htm" "$dir/right.json" ||
    fail "the right password got: $(cat "$dir/right.json")"
  log "page served; a wrong password is refused and the right one opens the support page"

  kill "$host_pid"
  wait "$host_pid" || true
  host_pid=""
}

# ---------------------------------------------------------------------------------------------
# Main part
# ---------------------------------------------------------------------------------------------
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then exec sudo -n --preserve-env=JOBS bash "$0" "$@"; fi
  fail "needs root to install packages (run as root, or with password-less sudo)"
fi
cd "$repo"
bash tools/setup.sh

# One run at a time on a machine: both runs would install and purge the same packages.
exec 9>/var/lock/recallpad-packages.lock
flock -w 900 9 || fail "another installed-package test holds /var/lock/recallpad-packages.lock"

work=$(mktemp -d /tmp/recallpad-packages.XXXXXX)
chmod 0755 "$work"
host_pid=""
# The packages apt reported as NEW in its install log $1.
new_packages() {
  awk '/^The following NEW packages will be installed:/ {on = 1; next}
       on && /^ / {for (i = 1; i <= NF; i++) print $i; next}
       {on = 0}' "$1" | sed 's/[:*].*//' | sort -u
}
cleanup() {
  local rc=$?
  if [ -n "$host_pid" ]; then
    kill "$host_pid" 2>/dev/null || true
    wait "$host_pid" 2>/dev/null || true
  fi
  # Purge our packages and whatever apt installed for them (the NEW packages of its report; a
  # package another job installed meanwhile stays), so the machine is as it was.
  if [ -e "$work/install.log" ]; then
    local added
    added=$(new_packages "$work/install.log" | tr '\n' ' ')
    if [ -n "${added// /}" ]; then
      log "purging $added"
      # shellcheck disable=SC2086
      DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 $added \
        >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; rc=1; }
    fi
    for p in "${pkgs[@]}"; do
      if dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^.[^n]'; then
        log "$p is still on the machine after the purge"
        rc=1
      fi
    done
    for d in "$sysdir" /etc/recallpad /etc/keeperpage /var/lib/keeperpage /usr/share/keeperpage; do
      if [ -e "$d" ]; then
        log "$d is still on the machine after the purge"
        rc=1
      fi
    done
  fi
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT

# A package left behind by an interrupted run would hide a missing dependency: start clean.
for p in "${pkgs[@]}"; do
  if dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null | grep -q '^.[^n]'; then
    log "removing $p left by an earlier run"
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$p" >/dev/null
  fi
done

log "building the packages"
bash tools/package.sh >"$work/debs.txt" || fail "tools/package.sh (see above)"
mapfile -t debs <"$work/debs.txt"
deb_of() {
  local d
  for d in "${debs[@]}"; do
    case "$(basename "$d")" in "$1"_*.deb) echo "$d" ;; esac
  done
}
recallpad_deb=$(deb_of recallpad)
keeperpage_deb=$(deb_of keeperpage)
if [ -z "$recallpad_deb" ] || [ -z "$keeperpage_deb" ]; then
  fail "tools/package.sh made ${debs[*]:-nothing}"
fi

# What each package must hold. Missing entries are listed together so one run names them all.
missing=()
need() {
  local deb=$1
  shift
  local listing
  listing=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
  for f in "$@"; do
    grep -qxE "$f" <<<"$listing" || missing+=("$(basename "$deb" | cut -d_ -f1): $f")
  done
}
need "$recallpad_deb" /usr/bin/recallpad \
  "$sysdir/vlthlp/index.htm" "$sysdir/logo.swf" "$sysdir/support.conf" /etc/recallpad/support.conf \
  "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml" \
  /usr/share/doc/recallpad/copyright /usr/share/doc/recallpad/changelog.Debian.gz \
  /usr/share/man/man1/recallpad.1.gz /usr/lib/x86_64-linux-gnu/recallpad/librecallpad_journal_sqlite.so \
  /usr/lib/x86_64-linux-gnu/recallpad/librecallpad_journal_charts.so \
  /usr/lib/x86_64-linux-gnu/recallpad/librecallpad_http.so
# The training journal's SQLite driver is a plugin and libcurl is loaded by name: no library
# dependency names them. Qt SQL, Qt Charts and Qt Network come from the modules' shared-library
# dependencies.
for dependency in libqt6sql6-sqlite libcurl4 libqt6sql6 libqt6charts6 libqt6network6; do
  dpkg-deb -f "$recallpad_deb" Depends | grep -qw "$dependency" ||
    missing+=("recallpad: a dependency on $dependency")
done
for size in 16 22 24 32 48 64 128 256 512; do
  need "$recallpad_deb" "/usr/share/icons/hicolor/${size}x$size/apps/recallpad.png"
done
need "$keeperpage_deb" /usr/bin/keeperpage-host /usr/lib/x86_64-linux-gnu/keeperpage/libkeeperpage.so \
  /usr/share/keeperpage/index.html /etc/keeperpage/keeperpage.conf \
  /usr/lib/systemd/system/keeperpage-host.service /usr/share/man/man8/keeperpage-host.8.gz \
  /usr/share/doc/keeperpage/copyright /usr/share/doc/keeperpage/changelog.Debian.gz \
  /usr/share/doc/keeperpage/README.md
if [ ${#missing[@]} -gt 0 ]; then
  printf '  missing %s\n' "${missing[@]}" >&2
  fail "the packages lack ${#missing[@]} file(s) listed above"
fi

log "validating the desktop entry and the AppStream metadata"
mkdir "$work/unpacked"
dpkg-deb -x "$recallpad_deb" "$work/unpacked"
desktop-file-validate "$work/unpacked/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$work/unpacked/usr/share/metainfo/$app_id.metainfo.xml"
# The whole tree: the metainfo's launchable matches the desktop entry, whose icon is shipped.
appstreamcli validate-tree --no-net "$work/unpacked"

log "running lintian"
lintian_rc=0
lintian --fail-on error --display-info "$recallpad_deb" "$keeperpage_deb" >"$work/lintian.txt" 2>&1 ||
  lintian_rc=$?
grep -v '^running with root privileges' "$work/lintian.txt" | sed 's/^/  /' >&2 || true
[ "$lintian_rc" -eq 0 ] || fail "lintian reports errors (E: lines above)"

log "installing the packages"
DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=300 \
  "$recallpad_deb" "$keeperpage_deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "apt-get install of the two packages"; }
for f in "$sysdir/vlthlp/index.htm" "$sysdir/logo.swf" "$sysdir/support.conf"; do
  [ -s "$f" ] || fail "$f is missing or empty after installing"
done

log "the installed program's command line: --version and --export-journal"
upstream_version=$(dpkg-deb -f "$recallpad_deb" Version)
upstream_version=${upstream_version%-*}
[ "$(/usr/bin/recallpad --version)" = "recallpad $upstream_version" ] ||
  fail "recallpad --version does not print \"recallpad $upstream_version\""
mkdir -p "$work/journal-data"
XDG_DATA_HOME="$work/journal-data" /usr/bin/recallpad --export-journal "$work/journal.csv" ||
  fail "recallpad --export-journal with no journal yet"
head -n1 "$work/journal.csv" | grep -q '^answered_at_utc,char_mode,' ||
  fail "the exported CSV has no header row"

log "starting the installed program under Xvfb"
timeout -k 10 120 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  bash "$here/packages.sh" --inside-x "$work/x" || fail "the installed program (see above)"

log "starting the installed keeperpage host on 127.0.0.1"
keeper_check

log "all installed-package checks passed"
