#pragma once

#include "platform/text/bytes.h"

// Data the start-up hands to the toolkit. The Qt toolkit layer is linked and draws its own look,
// so there is no helper library to load and no theme to give: the blocks are empty.
extern const Bytes helperLibraryImage;
extern const Bytes defaultThemePackage;
extern const Bytes windowThemePackage;
