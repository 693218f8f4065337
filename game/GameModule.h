#pragma once

// Registers the game's template component types ("BoardWindow", "CoinFly"), the HUD's coin flight and routes the SDK's game-coin
// access through the currency mall's properties. Idempotent.
void InstallGame();
