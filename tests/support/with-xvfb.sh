#!/usr/bin/env bash
# Runs a command on an X server of its own: Xvfb, one 1280x800 screen, no
# window manager, no TCP. The server picks a free display itself
# (-displayfd): xvfb-run -a picks one by looking for lock files first, so two
# servers started at once could take the same number and a test could meet
# the other's server, or none. The one cookie is written for any display, as
# the number is not known before the server runs.
# Usage: with-xvfb.sh COMMAND [ARGS...]; exits with the command's status.
set -euo pipefail
dir=$(mktemp -d -t glyvora-xvfb.XXXXXX)
server=
cleanUp() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanUp EXIT

# Family "wild", no address, no display number: MIT-MAGIC-COOKIE-1 for any.
touch "$dir/auth"
protocol=$(printf MIT-MAGIC-COOKIE-1 | od -An -tx1 | tr -d ' \n')
printf 'ffff 0000  0000  0012 %s 0010 %s\n' "$protocol" "$(mcookie)" | xauth -q -f "$dir/auth" nmerge -

# The server writes its number to the pipe once it accepts connections; if it
# cannot start, the pipe closes with nothing in it.
mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 -auth "$dir/auth" 3>"$dir/display" 2>"$dir/log" &
server=$!
number=
read -r number <"$dir/display" || true
if [[ ! "$number" =~ ^[0-9]+$ ]]; then
  echo "with-xvfb.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi

status=0
DISPLAY=:$number XAUTHORITY=$dir/auth "$@" || status=$?
exit "$status"
