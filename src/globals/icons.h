#pragma once

#include "platform/text/bytes.h"

// The program's 16 x 16 RGBA PNG icons, carried inside the binary.
extern const Bytes priceIcon;       // price tag: image 1 of the goods list's image list
extern const Bytes copyUrlIcon;     // chain link: the copy-address menu items, the hover box
extern const Bytes exportItemIcon;  // one sheet with an arrow out: "export this item"
extern const Bytes exportAllIcon;   // a stack of sheets with an arrow out: "export all"
extern const Bytes nextPageIcon;    // arrow to the right: "next page"
