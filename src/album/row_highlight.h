#pragma once

class ListView;

// The row highlight of the main view's lists: the current row's background opaque red, every
// other row's opaque white; text colours stay. Returns the current row, 0 when there is none.
int HighlightCurrentRow(ListView& list);
