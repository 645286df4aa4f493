# Shared by scripts/test and scripts/run: what the build needs, installed only when missing.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Build jobs (and test processes): KORVANT_JOBS when set, else one per core.
JOBS="${KORVANT_JOBS:-$(nproc 2>/dev/null || echo 4)}"
if ! [[ "$JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "KORVANT_JOBS must be a positive number, not '$JOBS'" >&2
  exit 2
fi

need_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    # One update of the package lists for a script and the scripts it runs.
    if [ -z "${KORVANT_APT_UPDATED:-}" ]; then
      $sudo apt-get update -qq
      export KORVANT_APT_UPDATED=1
    fi
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

install_build_deps() {
  need_packages cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev \
    qt6-base-dev libgl-dev
}

configure_and_build() { # dir, extra cmake args... [-- targets...] (no targets: all of them)
  local dir="$1"; shift
  local args=() targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do args+=("$1"); shift; done
  if [ $# -gt 0 ]; then shift; targets=(--target "$@"); fi
  cmake -S "$ROOT" -B "$dir" "${args[@]}" >/dev/null
  cmake --build "$dir" -j "$JOBS" "${targets[@]}"
}
