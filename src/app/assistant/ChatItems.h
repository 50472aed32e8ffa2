/*
 * Plain value types that copy an answer's links, cards and chips into gadgets, so QML reads each
 * field as a constant property; Conversation builds fresh ones on each read.
 */
#pragma once

// The parts of an assistant answer as QML reads them.

#include "site/Chat.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

class ChatLinkItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
public:
    // kind passes through from ChatLink unchanged; the apology's link uses "whatsapp".
    QString label, url, kind;
};

class ChatCardItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString price MEMBER price CONSTANT)
    Q_PROPERTY(QString meta MEMBER meta CONSTANT)
    Q_PROPERTY(QString buy MEMBER buy CONSTANT)
public:
    QString title, url, price, meta, buy;
};

class ChatChipItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString intent MEMBER intent CONSTANT)
    Q_PROPERTY(QString q MEMBER q CONSTANT)
public:
    // q is the text a chip sends and intent the alternative the service gets; questionOf chooses
    // between them.
    QString label, intent, q;
};

} // namespace tavelin::app
