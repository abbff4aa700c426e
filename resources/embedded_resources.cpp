// The resource bundle that the build paints, synthesises and packs, linked in as raw bytes.
// Compiling rcc's C++ output for several megabytes of pictures and sounds takes minutes;
// including the binary bundle costs nothing.
#include "init_resources.h"

#include <QResource>

#ifndef ZORRIN_RCC_FILE
#error "ZORRIN_RCC_FILE must name the resource bundle"
#endif

asm(".section .rodata\n"
    ".balign 16\n"
    ".global zorrin_rcc_bundle\n"
    ".type zorrin_rcc_bundle, @object\n"
    "zorrin_rcc_bundle:\n"
    ".incbin \"" ZORRIN_RCC_FILE "\"\n"
    ".previous\n");

extern "C" const unsigned char zorrin_rcc_bundle[];

void zorrinInitResources()
{
    // Registering the same bundle twice would add a second copy: once is enough.
    static const bool registered = QResource::registerResource(zorrin_rcc_bundle);
    (void)registered;
}

namespace {

// Also registered while the program loads, so code that never calls zorrinInitResources() finds them too.
[[maybe_unused]] const bool registeredAtLoad = (zorrinInitResources(), true);

}  // namespace
