#pragma once
// The opening art animation of "OKUART.NVF".
// Every scene returns abort_requested as it stands when the scene ends.
#include <cstdint>

int16_t scene_okuart();
