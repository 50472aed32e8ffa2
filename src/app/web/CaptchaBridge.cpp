/*
 * Passes a page's message on as a token signal when CaptchaPage::token yields one.
 */
#include "web/CaptchaBridge.h"

#include "web/CaptchaPage.h"

namespace tavelin::app {

void CaptchaBridge::post(const QVariant &message)
{
    if (const auto token = CaptchaPage::token(message))
        Q_EMIT this->token(*token);
}

} // namespace tavelin::app
