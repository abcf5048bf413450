# Sourced by the scripts: installs the Debian packages the build needs, touching the network only
# when something is missing.
ktv_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libxkbcommon-dev
  qt6-translations-l10n
  libjpeg-dev libgif-dev
  fonts-dejavu-core
  libgtest-dev
)
# What the checks of the code need beyond the build: the layout check (scripts/format-check).
ktv_check_packages=(
  clang-format
)

# The build's packages and the given ones.
ktv_ensure_packages() {
  ktv_install_missing "${ktv_packages[@]}" "$@"
}

# Only the given packages.
ktv_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq || true
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The printing tests print through a real CUPS queue that writes PDF files (cups-pdf puts them in
# the printing user's ~/PDF). Starts the CUPS scheduler when it is not running and adds the queue
# "ktv-pdf" when it is missing; prints the queue's name. Needs root or sudo.
ktv_ensure_pdf_printer() {
  ktv_ensure_packages cups printer-driver-cups-pdf poppler-utils >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    "${sudo[@]}" cupsd >&2
    for _ in $(seq 50); do
      lpstat -r 2>/dev/null | grep -q "is running" && break
      sleep 0.1
    done
  fi
  if ! lpstat -p ktv-pdf >/dev/null 2>&1; then
    local ppd
    ppd=$(dpkg -L printer-driver-cups-pdf | grep 'CUPS-PDF_opt.ppd$' | head -1)
    "${sudo[@]}" lpadmin -p ktv-pdf -E -v cups-pdf:/ -P "$ppd" >&2
  fi
  # The queue is not made the default printer: the user's default stays as it was, and the tests
  # are told the queue's name.
  echo ktv-pdf
}
