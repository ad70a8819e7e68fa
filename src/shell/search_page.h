#pragma once

// Creates every control of the search page on its page (searchPageHandle), fills its two pop-up
// menus and binds the events.
void BuildSearchPage();
