#pragma once

// Registers the frame's template component types: "LanguageText", "LanguageTool", "LocationController",
// "LanguageComponent", "TweenUI", "Expansion1", "KeepAngle", "UISpriteAnimation", "AnimationPlayer".
// Call once at start-up, after the UI module's types.
void RegisterFrameBehaviourTemplates();
