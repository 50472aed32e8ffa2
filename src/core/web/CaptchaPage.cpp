/*
 * Builds the registration captcha page and reads the token the page posts back. The page includes
 * the bridge markup, then a script that connects through QWebChannel to the object named
 * channelName and posts each solved token to it. token() checks each message that arrives over
 * that channel. The site key is escaped before it goes into its attribute; `bridge` is inserted
 * exactly as given.
 */
#include "web/CaptchaPage.h"

namespace tavelin::CaptchaPage {

namespace {

// For a double-quoted attribute: nothing in the key can end the attribute or
// start markup of its own.
QString attributeEscaped(const QString &text)
{
    // toHtmlEscaped covers <, >, & and the double quote but not the single quote, so that is
    // added: a"b'c becomes a&quot;b&#39;c.
    QString out = text.toHtmlEscaped();
    out.replace(u'\'', u"&#39;"_qs);
    return out;
}

} // namespace

QString page(const QString &siteKey, Lang lang, const QString &bridge)
{
    // Every language other than Arabic gets the English text and a left-to-right page.
    const bool arabic = lang == Lang::ar;
    const QString code = arabic ? u"ar"_qs : u"en"_qs;
    const QString instruction = arabic ? u"علّم على «أنا لست برنامج روبوت» علشان نكمّل إنشاء حسابك."_qs
                                       : u"Tick “I'm not a robot” to finish creating your account."_qs;
    // The same language code sets the page's lang attribute and the widget's hl parameter, so the
    // widget speaks the page's language.
    return u"<!doctype html><html lang=\""_qs + code + u"\" dir=\""_qs + (arabic ? u"rtl"_qs : u"ltr"_qs)
           + u"\"><head><meta charset=\"utf-8\">"
             "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\">"
             "<style>html,body{margin:0;background:#fff;color:#0b2545;font-family:-apple-system,sans-serif}"
             ".wrap{box-sizing:border-box;min-height:100vh;display:flex;flex-direction:column;align-items:center;"
             "gap:18px;padding:28px 12px;text-align:center}"
             "p{margin:0;font-size:16px;line-height:1.7}</style>"_qs
           + bridge
           // A token that arrives before the channel is up waits for it.
           + u"<script>var tnChannel=null,tnWaiting=[];"
             "if(window.qt&&window.QWebChannel)new QWebChannel(qt.webChannelTransport,function(c){"
             "tnChannel=c.objects."_qs
           + QLatin1String(channelName)
           + u";tnWaiting.forEach(function(t){tnChannel.post(t)});tnWaiting=[]});"
             "function tnDone(t){if(tnChannel)tnChannel.post(t);else tnWaiting.push(t)}"
             "function tnExpired(){}</script>"
             "<script src=\"https://www.google.com/recaptcha/api.js?hl="_qs
           + code + u"\" async defer></script></head><body><div class=\"wrap\"><p>"_qs + instruction
           + u"</p><div class=\"g-recaptcha\" data-sitekey=\""_qs + attributeEscaped(siteKey)
           + u"\" data-callback=\"tnDone\" data-expired-callback=\"tnExpired\"></div></div></body></html>"_qs;
}

std::optional<QString> token(const QVariant &message)
{
    // Only a value whose type really is QString is accepted; a number or a byte array returns
    // nothing, even though either could convert to a string.
    if (message.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = message.toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace tavelin::CaptchaPage
