#!/bin/sh
# Builds drawassets and redraws the pictures of assets/ in place.
# Usage: assets/redraw.sh [build folder]   (default: build/asset-drawer in the source tree)
# Needs the Lato font (Debian package fonts-lato); review the pictures before committing them.
set -eu

assets_dir=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$assets_dir")
build_dir=${1:-"$source_dir/build/asset-drawer"}

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DQUENDRAL_BUILD_ASSET_DRAWER=ON
cmake --build "$build_dir" --target drawassets
QT_QPA_PLATFORM=offscreen "$build_dir/bin/drawassets" "$assets_dir"
