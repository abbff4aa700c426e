#pragma once
// Opening a web address in the player's browser.

#include <string>

#include "toolkit/host.h"

namespace url {

// Hands the address to the desktop (never to a shell) and waits a short
// while for its verdict; when no program could open it the player is told at
// once, in a message the player must dismiss.
void OpenWebLink(tk::Host& host, const std::string& link);

}  // namespace url
