#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace tavelin::test {

// Pages may name other hosts (fonts, the captcha script, video players): a
// test's web views reach only loopback servers.
class LoopbackOnly : public QWebEngineUrlRequestInterceptor
{
public:
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QUrl url = info.requestUrl();
        if ((url.scheme() == u"http" || url.scheme() == u"https") && url.host() != u"127.0.0.1")
            info.block(true);
    }
};

} // namespace tavelin::test
