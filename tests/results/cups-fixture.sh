#!/usr/bin/env bash
# A private CUPS scheduler with one PDF queue as the default printer, for the printing tests.
#   cups-fixture.sh start <state folder> <socket path>
#   cups-fixture.sh stop  <state folder>
# The scheduler listens only on its own local socket and keeps its configuration, spool, cache and
# logs in the state folder, so a system scheduler on the same machine is neither used nor touched.
# The queue prints through cups-pdf, which writes into the PDF folder of the job owner's home;
# the tests remove their own files, and stop removes that folder again if start created it.
set -euo pipefail
export PATH="/usr/sbin:/sbin:$PATH"
action=${1:?start or stop}
state=${2:?state folder}

stop_scheduler() {
    if [ -f "$state/cupsd.pid" ]; then
        local pid
        pid=$(cat "$state/cupsd.pid")
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid"
            for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
            kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
        fi
        rm -f "$state/cupsd.pid"
    fi
}

case "$action" in
start)
    socket=${3:?socket path}
    stop_scheduler
    rm -rf "$state"
    mkdir -p "$state"/{etc/ppd,spool/tmp,cache,run,log,client,home}
    if [ "$(id -u)" -ne 0 ]; then
        # cups-pdf runs only under a scheduler started by root.
        echo "the print queue needs root; printing tests are skipped" | tee "$state/skip"
        exit 0
    fi
    mkdir -p "$(dirname "$socket")"
    rm -f "$socket"
    echo "$socket" >"$state/socket"
    cat >"$state/etc/cups-files.conf" <<CONF
ServerRoot $state/etc
RequestRoot $state/spool
TempDir $state/spool/tmp
CacheDir $state/cache
StateDir $state/run
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $state/log/access_log
ErrorLog $state/log/error_log
PageLog $state/log/page_log
SystemGroup root
CONF
    cat >"$state/etc/cupsd.conf" <<CONF
LogLevel info
Listen $socket
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
    cupsd -f -c "$state/etc/cupsd.conf" -s "$state/etc/cups-files.conf" \
        >"$state/log/cupsd.out" 2>&1 &
    echo $! >"$state/cupsd.pid"
    export CUPS_SERVER=$socket CUPS_SERVERROOT=$state/client HOME=$state/home
    for _ in $(seq 100); do
        lpstat -r >/dev/null 2>&1 && break
        sleep 0.1
    done
    lpstat -r
    # (lpadmin warns that printer drivers are deprecated; the queue works all the same.)
    lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>"$state/log/lpadmin.err" ||
        { cat "$state/log/lpadmin.err" >&2; exit 1; }
    lpadmin -d PDF
    lpstat -d
    # Where cups-pdf puts the pages: the PDF folder of the owner's home (root for these jobs).
    out="$(getent passwd "$(id -un)" | cut -d: -f6)/PDF"
    echo "$out" >"$state/output-dir"
    if [ ! -d "$out" ]; then
        touch "$state/output-dir-created"
    fi
    ;;
stop)
    stop_scheduler
    if [ -f "$state/output-dir-created" ]; then
        rmdir "$(cat "$state/output-dir")" 2>/dev/null || true
    fi
    if [ -f "$state/socket" ]; then
        rm -f "$(cat "$state/socket")"
        rmdir "$(dirname "$(cat "$state/socket")")" 2>/dev/null || true
    fi
    rm -rf "$state/spool" "$state/cache"
    ;;
*)
    echo "usage: $0 start|stop <state folder> [socket]" >&2
    exit 2
    ;;
esac
