#pragma once

#include <string>

namespace demo {

// A goods photo (PNG, 240 x 240): a soft background in the shop's colour with a shape that
// differs from picture to picture, so neighbouring thumbnails can be told apart.
std::string GoodsPicture(int shop, int item, int picture);

}  // namespace demo
