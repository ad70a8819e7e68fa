#pragma once

// Thumbnail loaders: the first nine addresses of a page's image-address list, downloaded one
// after the other into the page's thumbnails. Each runs on a worker thread of its own.
void LoadResultPreviews();
void LoadGoodsPreviews();

// Thread entries: they only call their member.
void RunLoadPreviews();
void RunLoadGoodsPreviews();
