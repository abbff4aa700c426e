#pragma once
// Opening a web address in the player's browser.

#include <string>

#include "toolkit/host.h"

namespace url {

// Hands the address to the desktop (never to a shell); when it cannot be
// opened the player is told, and the routine waits until the message is
// dismissed.
void OpenWebLink(tk::Host& host, const std::string& link);

}  // namespace url
