#!/usr/bin/env bash
# Starts Quillory on a virtual display (Xvfb) against a freshly generated demo database and
# saves pictures of its main window (docs/screenshot.png), its About window (docs/about.png), the
# main window at 980 x 560 and at 1600 x 1000 (docs/screenshot-980x560.png,
# docs/screenshot-1600x1000.png), an alert naming a long path (docs/alert-long-path.png), the
# Insights window (docs/insights.png), the import preview (docs/import.png), the decisions read
# from letters at 980 x 560 and at 1600 x 1000 (docs/decisions-980x560.png,
# docs/decisions-1600x1000.png), the lab view at both sizes (docs/lab-980x560.png,
# docs/lab-1600x1000.png) and Preferences at both sizes (docs/preferences-980x560.png,
# docs/preferences-1600x1000.png).
# A window manager (openbox) runs on the virtual display when it is installed, as on a desktop.
# Everything it writes besides the pictures lives in a temporary folder that is removed after:
# your own database, home folder and settings are never touched.
#
#     scripts/screenshot.sh --look dark|large-text|scaled [FOLDER]
#
# saves the same windows as a user with a dark theme (Fusion with a dark palette), a system font
# of 16 points, or a scale factor of 2 on a 192-dpi screen would see them, into FOLDER
# (docs/look-MODE), with the main window, the editor, the status dialog, Preferences and
# Insights also at their minimum sizes (*-minimum.png).
set -euo pipefail
cd "$(dirname "$0")/.."
look=""
screen="1600x1000x24"
dpi=96
if [ "${1:-}" = "--look" ]; then
    look="${2:?--look needs dark, large-text or scaled}"
    folder="${3:-docs/look-$look}"
    mkdir -p "$folder"
    set -- "$folder/screenshot.png" "$folder/about.png" "$folder/screenshot-980x560.png" \
        "$folder/screenshot-1600x1000.png" "$folder/alert-long-path.png" "$folder/insights.png"
    QUILLORY_SCREENSHOT_WINDOWS="$(cd "$folder" && pwd)"
    export QUILLORY_SCREENSHOT_WINDOWS
    case "$look" in
    dark | large-text) export QUILLORY_SCREENSHOT_LOOK="$look" ;;
    scaled)
        export QT_SCALE_FACTOR=2
        screen="3200x2000x24"
        dpi=192
        ;;
    *)
        echo "unknown look: $look (dark, large-text or scaled)" >&2
        exit 2
        ;;
    esac
fi
bash scripts/build.sh --program
cmake --build build --parallel "$(bash scripts/jobs.sh)" --target quillory-demo-data quillory-screenshot
main_png="${1:-docs/screenshot.png}"
about_png="${2:-docs/about.png}"
small_png="${3:-docs/screenshot-980x560.png}"
large_png="${4:-docs/screenshot-1600x1000.png}"
alert_png="${5:-docs/alert-long-path.png}"
insights_png="${6:-docs/insights.png}"
import_png="${7:-docs/import.png}"
decisions_small_png="${8:-docs/decisions-980x560.png}"
decisions_large_png="${9:-docs/decisions-1600x1000.png}"
lab_small_png="${10:-docs/lab-980x560.png}"
lab_large_png="${11:-docs/lab-1600x1000.png}"
preferences_small_png="${12:-docs/preferences-980x560.png}"
preferences_large_png="${13:-docs/preferences-1600x1000.png}"
pictures=("$main_png" "$about_png" "$small_png" "$large_png" "$alert_png" "$insights_png"
    "$import_png" "$decisions_small_png" "$decisions_large_png" "$lab_small_png" "$lab_large_png"
    "$preferences_small_png" "$preferences_large_png")
if [ -n "$look" ]; then
    pictures=("$@")
fi
for png in "${pictures[@]}"; do
    mkdir -p "$(dirname "$png")"
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
export XDG_DATA_HOME="$scratch/data"
export XDG_CONFIG_HOME="$scratch/config"
export XDG_CACHE_HOME="$scratch/cache"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export LANG="${QUILLORY_SCREENSHOT_LANG:-en_US.UTF-8}"
unset LC_ALL

build/tools/quillory-demo-data "$XDG_DATA_HOME/QuilloryZaveve"
cat > "$scratch/session.sh" <<'SESSION'
#!/usr/bin/env bash
if command -v openbox >/dev/null; then
    openbox --sm-disable &
    sleep 1
fi
exec env QT_QPA_PLATFORM=xcb "$@"
SESSION
xvfb-run -a -s "-screen 0 $screen -dpi $dpi" bash "$scratch/session.sh" \
    build/tools/quillory-screenshot "${pictures[@]}"
echo "Saved ${pictures[*]}"
