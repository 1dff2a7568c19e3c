# The start that the end-to-end scripts share, sourced with the script's own arguments: the
# build folder from $1 (the script's usage line, $usage or "NAME BUILD_DIR", when it is
# missing), the desktop executable in it, Debian's Python (whose packages setup installs) when
# there is one, a work folder removed at exit (a script that sets its own EXIT trap removes it
# there), and no sound device. Not a test itself: ctest runs the *.sh beside it.
build=$(cd "${1:?usage: ${usage:-$(basename "$0") BUILD_DIR}}" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
game="$build/purrloft2"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# For the sessions that only the desktop build can play: a build without it skips them.
skip_without_game() {
    if [ ! -x "$game" ]; then
        echo "skipped: $build has no desktop executable"
        exit 0
    fi
}
