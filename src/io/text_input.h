// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text files people write in an editor: what an editor adds that is no part of the text.
#include <string_view>

namespace io {

// The text without the UTF-8 byte-order mark that some editors put first.
constexpr std::string_view without_byte_order_mark(std::string_view text) {
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
  return text;
}

}  // namespace io
