#pragma once

// Registers the game's embedded pictures and sounds (":/images/...", ":/sounds/...").
// Call once at start-up, before the first picture or sound is loaded; calling it again is harmless.
void zorrinInitResources();
