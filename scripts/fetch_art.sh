#!/usr/bin/env bash
# Fetches the Twemoji SVG pictures (npm package @twemoji/svg, pinned) into the user's cache, checked
# against the registry's sha512 integrity. Quick and silent when the cache already holds them.
#   scripts/fetch_art.sh            fetch when missing, then print nothing but errors
#   scripts/fetch_art.sh --print    also print the folder that holds the SVG files
# The build reads the pictures from that folder; OSTRILON_TWEMOJI_DIR overrides it there.
set -euo pipefail

package="@twemoji/svg"
version="15.0.0"
integrity="sha512-ZSPef2B6nBaYnfgdTbAy4jgW95o7pi2xPGwGCU+WMTxo7J6B1lMPTWwSq/wTuiMq+N0khQ90CcvYp1wFoQpo/w=="

exec "$(dirname "${BASH_SOURCE[0]}")/fetch_npm.sh" fetch_art "$package" "$version" "$integrity" \
  "twemoji-svg-$version" '*.svg' --require 1f34e.svg "$@"
