#!/usr/bin/env bash
# Refreshes the screenshots under docs/ from the scenarios that take them, and the loading screen per language.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target pellory pellory-standin test_sdk_scenes test_sdk_extensions
export PELLORY_SCENARIO_CWD=$PWD SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
mkdir -p docs
for scn in tests/scenarios/game-bomb-refill.scn tests/scenarios/game-level-reward.scn tests/scenarios/game-tutorial.scn \
           tests/scenarios/sdk-bubble-box.scn tests/scenarios/sdk-new-wheel.scn tests/scenarios/sdk-new-wheel-email.scn \
           tests/scenarios/sdk-slot.scn tests/scenarios/sdk-scratch-card.scn tests/scenarios/devtool-*.scn \
           tests/scenarios/points-mall.scn tests/scenarios/sdk-lucky-draw.scn tests/scenarios/sdk-bonus-pool.scn \
           tests/scenarios/sdk-guess-color.scn tests/scenarios/sdk-daily-bonus.scn tests/scenarios/sdk-ops-hub.scn \
           tests/scenarios/sdk-marquee.scn tests/scenarios/sdk-home-banner.scn tests/scenarios/sdk-currency-mall.scn tests/scenarios/sdk-currency-mall-usd.scn \
           tests/scenarios/sdk-friend-rebate.scn tests/scenarios/sdk-old-invited.scn \
           tests/scenarios/sdk-offer-wall.scn tests/scenarios/sdk-offer-wall-cash.scn tests/scenarios/sdk-credit-card.scn \
           tests/scenarios/sdk-popup-ad.scn tests/scenarios/sdk-christmas-tree.scn \
           tests/scenarios/sdk-newcomer-welfare.scn; do
  scripts/run-scenario.sh build/app/pellory "$scn" >/dev/null
done
# The tutorial step in Russian and Thai and the HUD in Russian: the same scenarios with the device in that language.
for shot in tutorial-step:game-tutorial:ru:Russian tutorial-step:game-tutorial:th:Thai hud:game-bomb-refill:ru:Russian; do
  IFS=: read -r name scn lang language <<<"$shot"
  sed "s|docs/game-$name.png|docs/game-$name-$lang.png|" "tests/scenarios/$scn.scn" >"build/$scn-$lang.scn"
  scripts/run-scenario.sh build/app/pellory "build/$scn-$lang.scn" --set "device.language=$language" >/dev/null
done
# The friend rebate, the home rail and the daily bonus in Russian and Thai: the same scenarios with the device in that
# language, up to their page's screenshot (their English text checks and their other screenshots left out).
for shot in sdk-friend-rebate:sdk-friend-rebate game-hud-rail:sdk-marquee sdk-daily-bonus:sdk-daily-bonus; do
  IFS=: read -r name scn <<<"$shot"
  for lang in ru:Russian th:Thai; do
    grep -v '^expect-text\|^expect-log' "tests/scenarios/$scn.scn" |
      sed -e "\|^screenshot docs/$name.png\$|{s|$name.png|$name-${lang%%:*}.png|;n}" -e '/^screenshot /d' >"build/$scn-${lang%%:*}.scn"
    scripts/run-scenario.sh build/app/pellory "build/$scn-${lang%%:*}.scn" --set "device.language=${lang##*:}" >/dev/null
  done
done
# The offline box needs a stored pause longer than its rules' spacing, which a fresh run has not: its page alone.
printf 'frames 3\nscreenshot docs/sdk-offline-box.png\n' >"build/offline-box.scn"
build/app/pellory --headless --template sdk/views/scenes/QXOfflineBoxView --script build/offline-box.scn >/dev/null
# the settlement screen and the rate prompt open only from the SDK test panel: their scene tests take them
PELLORY_DOCS_DIR=$PWD/docs build/tests/test_sdk_scenes --gtest_filter='SettlementFixture.DoublesInterstitialsAndAnswers:RateFixture.StarsAndTheStoreLink' >/dev/null
# the daily task has no player path and the invite task's friends fill the grid best at the target: page tests
PELLORY_DOCS_DIR=$PWD/docs build/tests/test_sdk_extensions --gtest_filter='TaskPages.*' >/dev/null
# the newcomer cash pop-up from its scene test (the SDK test panel's newcomer button is not wired)
PELLORY_DOCS_DIR=$PWD/docs build/tests/test_sdk_extensions --gtest_filter='NoviceTaskRewardScene.TheModelsCashEnvelope*' >/dev/null
# the offer wall's home pop-up never shows on the install day, so on a fresh run: its page test takes it
PELLORY_DOCS_DIR=$PWD/docs build/tests/test_sdk_extensions --gtest_filter='IntegralWallPage.TheHomePopUp*' >/dev/null
# the partner media page, the answer page and the announcement from their page tests; the Christmas box from its scene test (its shakes
# come only from counted levels, which the game does not count)
PELLORY_DOCS_DIR=$PWD/docs build/tests/test_sdk_extensions \
  --gtest_filter='QXWeMediaAdTest.OpensWithTheBannerAndLeadsToItsLink:QXQuestionTest.AnswersShowTheirEntryAndMailTheirAddress:QXAnnounceTest.ATickedCloseKeepsTheTextFromShowingAgain:QXChristmasTaskTest.ShakeRotatesMovesOnAndTheBoxPaysThroughTheRewardPopUp' >/dev/null
# the newcomer intro opens only from the SDK test panel: its page test takes it
PELLORY_DOCS_DIR=$PWD/docs build/tests/test_sdk_extensions --gtest_filter='NewcomerPages.IntroStartsThePlan' >/dev/null
for lang in en:English ru:Russian th:Thai; do
  printf 'wait 0.6\nscreenshot docs/loading-%s.png\n' "${lang%%:*}" >"build/loading.scn"
  scripts/run-scenario.sh build/app/pellory build/loading.scn --set "device.language=${lang##*:}" >/dev/null
done
