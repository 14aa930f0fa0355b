#!/usr/bin/env bash
# Every picture the README shows is in docs/ and is one scripts/screenshots.sh makes, and docs/
# holds no other picture.
#   pictures_test.sh
set -uo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
shown=$(grep -o '(docs/[^)]*\.png)' "$source/README.md" | tr -d '()' | sort -u)
made=$(grep -o '\$docs/[^" ]*\.png' "$source/scripts/screenshots.sh" | sed 's/^\$docs/docs/' | sort -u)
kept=$(cd "$source" && ls docs/*.png | sort -u)
[ "$shown" = "$made" ] || { echo "FAILED: the README shows and screenshots.sh makes:"; diff <(echo "$shown") <(echo "$made"); exit 1; }
[ "$kept" = "$made" ] || { echo "FAILED: docs/ holds and screenshots.sh makes:"; diff <(echo "$kept") <(echo "$made"); exit 1; }
echo "PASSED"
