# The Debian 12 packages that the project needs, and the function that installs the missing ones.
# Sourced by ./play, ./test and ./bench.

PLAY_PACKAGES=(
    g++ cmake ninja-build pkg-config ccache mold python3
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libgles-dev libegl1 libegl-mesa0 libgl1-mesa-dri
    libboost1.81-dev libssl-dev libcurl4-openssl-dev libzip-dev libpugixml-dev rapidjson-dev
    libpng-dev libsqlite3-dev libcli11-dev libspdlog-dev libfmt-dev
    librsvg2-bin sox lame fonts-mplus fonts-noto-core
)
TEST_PACKAGES=(
    git libgtest-dev libgmock-dev xvfb xauth xdotool python3-websockets openjdk-17-jdk-headless scowl
    clang-16 clang-format-16 clang-tidy-16 libclang-rt-16-dev
)
BENCH_PACKAGES=(xvfb libbenchmark-dev nlohmann-json3-dev libsigc++-3.0-dev valgrind)

install_missing() {
    if ! command -v dpkg-query >/dev/null; then
        echo "This is not Debian; going on in the hope that the equivalents of these are installed: $*" >&2
        return
    fi
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
