/*
 * Defined without initialisers: each block is default-constructed before main runs.
 */
#include "app/embedded_data.h"

const Bytes helperLibraryImage;
const Bytes defaultThemePackage;
const Bytes windowThemePackage;
