#pragma once

// Gives the window its sign-in title and size and creates the QR box, the auto-login box
// (ticked) and the hint under them.
void ShowSignInView();
