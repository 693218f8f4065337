#!/usr/bin/env bash
# Refreshes the screenshots under docs/ from the scenarios that take them, and the loading screen per language.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target pellory pellory-standin
export PELLORY_SCENARIO_CWD=$PWD SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p docs
for scn in tests/scenarios/game-bomb-refill.scn tests/scenarios/game-level-reward.scn tests/scenarios/game-tutorial.scn \
           tests/scenarios/sdk-bubble-box.scn tests/scenarios/sdk-new-wheel.scn tests/scenarios/sdk-new-wheel-email.scn \
           tests/scenarios/sdk-ops-hub.scn tests/scenarios/sdk-marquee.scn; do
  scripts/run-scenario.sh build/app/pellory "$scn" >/dev/null
done
# The offline box needs a stored pause longer than its rules' spacing, which a fresh run has not: its page alone.
printf 'frames 3\nscreenshot docs/sdk-offline-box.png\n' >"build/offline-box.scn"
build/app/pellory --headless --template sdk/views/scenes/QXOfflineBoxView --script build/offline-box.scn >/dev/null
for lang in en:English ru:Russian th:Thai; do
  printf 'wait 0.6\nscreenshot docs/loading-%s.png\n' "${lang%%:*}" >"build/loading.scn"
  scripts/run-scenario.sh build/app/pellory build/loading.scn --set "device.language=${lang##*:}" >/dev/null
done
