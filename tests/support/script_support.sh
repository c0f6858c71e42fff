# Sourced by the test scripts that drive whole programs: stopping with a message, waiting for a
# condition without a fixed sleep, and the tools a script cannot run without.

# Prints the message, runs the script's own `explain_failure` (its logs) if it has one, exits 1.
fail() {
  echo "$0: $*" >&2
  if declare -F explain_failure >/dev/null; then explain_failure >&2; fi
  exit 1
}

# wait_for WHAT COMMAND...: runs COMMAND every tenth of a second until it succeeds; fails after a
# minute, which only a broken program takes.
wait_for() {
  local what=$1 attempt
  shift
  for ((attempt = 0; attempt < 600; attempt++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $what"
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
# `log` for the viewer's standard error (shown on failure), `pids` for the processes the script
# starts (ended at exit), then the window manager openbox, waited for.
start_window_manager_session() {
  log=$(mktemp)
  XDG_RUNTIME_DIR=$(mktemp -d)
  XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
  export XDG_RUNTIME_DIR XDG_CONFIG_HOME
  pids=()
  trap end_window_manager_session EXIT
  explain_failure() {
    echo "--- viewer's standard error:"
    cat "$log"
  }
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=($!)
  wait_for "the window manager" xprop -root _NET_SUPPORTING_WM_CHECK
}

end_window_manager_session() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$log" "$XDG_RUNTIME_DIR"
}
