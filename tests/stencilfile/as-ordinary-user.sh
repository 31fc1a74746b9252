#!/bin/sh
# Runs a command as an ordinary user when started as root: permission bits bind no root process,
# so the read-only and unreadable cases would otherwise always be skipped.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1; then
    as_nobody="setpriv --reuid=65534 --regid=65534 --clear-groups"
    if $as_nobody test -x "$1"; then
        # The test's private folders become the ordinary user's own.
        [ -n "${KERFLINE_TEST_FOLDERS:-}" ] && chown -R 65534:65534 "$KERFLINE_TEST_FOLDERS"
        exec $as_nobody "$@"
    fi
    echo "nobody cannot run $1; running as root" >&2
fi
exec "$@"
