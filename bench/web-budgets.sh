#!/usr/bin/env bash
# The browser build's budgets: builds build-web/ and prints the first download (every request
# before the first frame, compressed as served), the first frame after navigation and the
# frame CPU time during autoplay in headless Chromium.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
pellucorva_install_packages game web test
pellucorva_build_web
pellucorva_web_test_packages
node "$PELLUCORVA_ROOT/web/tests/budgets.mjs"
