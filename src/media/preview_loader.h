#pragma once

// Thumbnail loaders: the first nine addresses of a page's image-address list, downloaded one
// after the other into the page's thumbnails. Each runs on a worker thread of its own.
void LoadResultPreviews();
void LoadGoodsPreviews();

// An item click ends its page's running loader at its next step, before the click's own loader
// starts (on the home page also when it starts none: previews off).
void SupersedeGoodsPreviews();
void SupersedeResultPreviews();

// Thread entries: they only call their member.
void RunLoadPreviews();
void RunLoadGoodsPreviews();
