#pragma once

// Runs a script in a web view's page (a WebEngineView item) and waits for its
// answer. The answer travels back as JSON through a plain object's name, so
// no helper type needs moc.

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QObject>
#include <QTest>
#include <QVariant>

namespace tavelin::test {

inline QVariant runScript(QJSEngine &engine, QObject *web, const QString &script)
{
    const QString pending = u"\u0001pending"_qs;
    QObject holder;
    QJSEngine::setObjectOwnership(&holder, QJSEngine::CppOwnership);
    holder.setObjectName(pending);
    QJSValue callback =
        engine.evaluate(u"(function(o) { return function(v) { o.objectName = JSON.stringify(v === undefined ? null : v) } })"_qs)
            .call({engine.newQObject(&holder)});
    QMetaObject::invokeMethod(web, "runJavaScript", Q_ARG(QString, script), Q_ARG(QJSValue, callback));
    if (!QTest::qWaitFor([&] { return holder.objectName() != pending; }, 10000)) {
        qWarning("the page did not answer: %s", qPrintable(script));
        return {};
    }
    return QJsonDocument::fromJson(u"[%1]"_qs.arg(holder.objectName()).toUtf8()).array().at(0).toVariant();
}

} // namespace tavelin::test
