#pragma once

// Registers the game's template component types ("BoardWindow", "CoinFly") and the HUD's coin flight, and
// installs the game's services for the SDK's feature layer. Idempotent.
void InstallGame();
