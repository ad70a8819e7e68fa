#pragma once

// Creates every control of the home page on its page (homePageHandle) and binds their events.
void BuildHomePage();
