#!/usr/bin/env bash
# Stops the throwaway PostgreSQL server that scripts/pg-start.sh started in the folder given (or
# $MZ_PG_DIR) and removes the folder. Does nothing for a folder that holds no cluster.
set -uo pipefail
D=${1:-${MZ_PG_DIR:-}}
case "$D" in
  /tmp/mz-pg-*) ;;
  *) echo "pg-stop: not a folder of pg-start: '$D'" >&2; exit 1 ;;
esac
BIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -f "$D/data/postmaster.pid" ]; then
  if [ "$(id -u)" -eq 0 ]; then AS=(runuser -u mzpg --); else AS=(); fi
  "${AS[@]}" "$BIN/pg_ctl" -D "$D/data" -m fast -w -t 30 stop >/dev/null 2>&1 ||
    echo "pg-stop: the server in $D did not stop cleanly" >&2
fi
rm -rf "$D"
