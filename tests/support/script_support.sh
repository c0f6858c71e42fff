# Sourced by the test scripts that drive whole programs: stopping with a message, waiting for a
# condition without a fixed sleep, the tools a script cannot run without, and the viewer's windows
# under a window manager: found, given the focus, measured, and their labels copied.

# Prints the message, runs the script's own `explain_failure` (its logs) if it has one, exits 1.
fail() {
  echo "$0: $*" >&2
  if declare -F explain_failure >/dev/null; then explain_failure >&2; fi
  exit 1
}

# wait_for WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds; fails after a
# minute, which only a broken program takes (a minute of the clock, however long COMMAND takes).
wait_for() {
  local what=$1 deadline=$((SECONDS + 60))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "timed out waiting for $what"
    sleep 0.1
  done
}

# require_tools "PACKAGES" TOOL...: fails (rather than skips) when a tool is missing, naming the
# Debian packages that bring them; scripts/install-deps installs them all.
require_tools() {
  local packages=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (packages: $packages)"
  done
}

# start_private_work: a private folder `work` and a list `pids` of the processes the script starts;
# at exit those are ended and the folder removed, and on failure its *.log and *.out are shown.
start_private_work() {
  work=$(mktemp -d)
  pids=()
  trap end_private_work EXIT
  explain_failure() {
    local log
    for log in "$work"/*.log "$work"/*.out; do
      [[ -e $log ]] || continue
      echo "--- $log"
      cat "$log"
    done
  }
}

end_private_work() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# start_window_manager_session: for a script already inside its own X server. Private runtime
# and settings folders (window places are remembered in the settings: none come from the user's),
# `log` for the viewer's standard error (shown on failure, after `seen`, what the script last
# read, when it sets that), `pids` for the processes the script starts (ended at exit), then the
# window manager openbox, waited for.
start_window_manager_session() {
  log=$(mktemp)
  XDG_RUNTIME_DIR=$(mktemp -d)
  XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
  export XDG_RUNTIME_DIR XDG_CONFIG_HOME
  pids=()
  trap end_window_manager_session EXIT
  explain_failure() {
    if [[ -n ${seen:-} ]]; then
      echo "--- last seen:"
      echo "$seen"
    fi
    echo "--- viewer's standard error:"
    cat "$log"
  }
  start_openbox /dev/null
}

# start_openbox LOG: the window manager, its output in LOG, its process in `pids`; returns once it
# runs its start-up command. Its check window appears before it has finished starting, and a
# window mapped in between was seen never to be managed (nor shown) at all.
start_openbox() {
  local ready
  ready=$(mktemp -u)
  openbox --sm-disable --startup "touch $ready" >"$1" 2>&1 &
  pids+=($!)
  wait_for "the window manager" test -e "$ready"
  rm -f "$ready"
}

end_window_manager_session() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$log" "$XDG_RUNTIME_DIR"
}

# The visible window captioned exactly $1, if there is one.
window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
# Sets `main` to the main window once it is mapped (its title names the galaxy before the caption).
main_mapped() { main=$(xdotool search --onlyvisible --name "Explore KALDO Galaxies\$" 2>/dev/null | head -n 1) && [[ -n $main ]]; }
# Asks the window manager to give window $1 the focus; succeeds once it has it.
activate() {
  timeout 5 xdotool windowactivate "$1" >/dev/null 2>&1 || true
  [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]
}
# "X Y WIDTH HEIGHT" of window $1 on the screen.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                          /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# Sets `labels` to the main window's labels as Ctrl+C puts them on the X clipboard (the main
# window must have the focus); an old text is cleared first so that a copy that does not happen
# is not mistaken for one.
copy_labels() {
  printf '' | xclip -selection clipboard
  xdotool key --clearmodifiers ctrl+c
  local attempt
  for ((attempt = 0; attempt < 300; attempt++)); do
    labels=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [[ -n $labels ]] && return 0
    sleep 0.1
  done
  fail "Ctrl+C put nothing on the clipboard"
}
