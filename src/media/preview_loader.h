#pragma once

// Thumbnail loaders: the first nine addresses of a page's image-address list, downloaded one
// after the other into the page's thumbnails. Each runs on a worker thread of its own.
void LoadResultPreviews();
void LoadGoodsPreviews();

// A goods click ends the home page's running loader at its next step, also when it starts none
// (previews off). A search-result click always starts a loader, which ends the older one.
void SupersedeGoodsPreviews();

// Thread entries: they only call their member.
void RunLoadPreviews();
void RunLoadGoodsPreviews();
