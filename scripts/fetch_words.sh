#!/usr/bin/env bash
# Fetches the word lists of names that may not be shown (npm package naughty-words, pinned) into the
# user's cache, checked against the registry's sha512 integrity. Quick and silent when the cache
# already holds them.
#   scripts/fetch_words.sh            fetch when missing, then print nothing but errors
#   scripts/fetch_words.sh --print    also print the folder that holds the lists (LANG.json)
# The build makes the word list from that folder; OSTRILON_WORDS_DIR overrides it there.
set -euo pipefail

package="naughty-words"
version="1.2.0"
integrity="sha512-0iadX6fN+3NsfvIRtWmmpEX9VsoIQ6n9FwyIxmew9w5yzFNqMgs/Ky0eAC/z5xXSHtqlVoByiovdROikwH9SXQ=="

exec "$(dirname "${BASH_SOURCE[0]}")/fetch_npm.sh" fetch_words "$package" "$version" "$integrity" \
  "naughty-words-$version" '*.json' --require en.json --require ar.json --require es.json --require zh.json "$@"
