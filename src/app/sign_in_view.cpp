/*
 * Turns the one window into the sign-in view: a title, a 260 x 330 size, then the QR box, the
 * ticked auto-login box and the centred hint. RunQrSignIn later fills these controls and destroys
 * them.
 */
#include "app/sign_in_view.h"

#include "album/qr_sign_in.h"
#include "app/embedded_data.h"
#include "globals/globals.h"

void ShowSignInView() {
    mainWindow->SetTitle("扫码登录......");
    mainWindow->SetWidth(260);
    mainWindow->SetHeight(330);
    // The theme bytes are no image, so the box starts empty.
    qrImageBox->Create(mainWindowHandle, 20, 40, 200, 200, windowThemePackage);
    autoLoginCheckBox->Create(mainWindowHandle, 60, 245, 120, 20, "是否自动登录");
    autoLoginCheckBox->SetChecked(true);
    qrHintLabel->Create(mainWindowHandle, 20, 270, 200, 20, "", {.align = kAlignCenter});
    qrHintLabel->SetText(kQrHintWaiting);
}
