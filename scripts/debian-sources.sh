# Sourced by the scripts that build libraries from Debian's own sources (web-deps.sh,
# desktop-deps.sh): makes sure Debian's source lines and the named packages are there, and
# fetches and unpacks a source package once into "$sources".
#   need_packages PACKAGE...      installs the missing ones
#   fetch SOURCE_PACKAGE PREFIX   prints the unpacked directory ("$sources/PREFIX-VERSION")

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

need_packages() {
    local need=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || need+=("$package")
    done
    local sources_list=/etc/apt/sources.list.d/pixelora-deb-src.sources
    if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        echo "Adding Debian's source lines (deb-src) to $sources_list" >&2
        as_root tee "$sources_list" > /dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        as_root apt-get update
    fi
    if [ ${#need[@]} -gt 0 ]; then
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
    fi
}

fetch() {
    local package="$1" found
    mkdir -p "$sources"
    found=$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | head -n1)
    if [ -z "$found" ]; then
        (cd "$sources" && apt-get source --download-only "$package" > /dev/null \
            && for dsc in "$package"_*.dsc; do dpkg-source --no-check -x "$dsc" > /dev/null; done)
        found=$(find "$sources" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | head -n1)
    fi
    echo "$found"
}
