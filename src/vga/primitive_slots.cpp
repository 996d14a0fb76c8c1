#include "vga/primitive_slots.h"

// Placeholders until the drawing primitives land: each slot does nothing.
namespace {
void no_op() {}
uint8_t no_pixel() { return 0; }
}  // namespace

const PrimitiveSlots SCREEN_PRIMITIVES = {no_op, no_pixel, no_op, no_op, no_op, no_op};
const PrimitiveSlots IMAGE_PRIMITIVES = {no_op, no_pixel, no_op, no_op, no_op, no_op};
