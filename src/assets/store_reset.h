// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts the asset store back as it is at program start, for a show that starts again in the same process:
// no member open, nothing loaded into the slots, no frame decoded, and the working buffers (kept once
// created, as the show never releases them) cleared. screen is pointed again by create_working_buffers.
void reset_asset_store();
