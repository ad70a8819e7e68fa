/*
 * Copies each embedded PNG array into a Bytes block before main runs; the template reads the
 * length from the array type, so none is passed.
 */
#include "globals/icons.h"

#include <iterator>

#include "globals/icon_data.h"

namespace {

template <std::size_t N>
Bytes BytesOfArray(const unsigned char (&data)[N]) {
    return Bytes(std::begin(data), std::end(data));
}

}  // namespace

const Bytes priceIcon = BytesOfArray(price_png);
const Bytes copyUrlIcon = BytesOfArray(copy_url_png);
const Bytes exportItemIcon = BytesOfArray(export_item_png);
const Bytes exportAllIcon = BytesOfArray(export_all_png);
const Bytes nextPageIcon = BytesOfArray(next_page_png);
