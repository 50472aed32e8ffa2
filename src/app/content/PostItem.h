#pragma once

#include "site/Post.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tavelin::app {

// One article as its screen reads it.
class PostItem
{
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(qint64 id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString date READ date CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString link READ link CONSTANT)
    Q_PROPERTY(QString contentHtml READ contentHtml CONSTANT)
    Q_PROPERTY(bool shareable READ shareable CONSTANT)
    Q_PROPERTY(bool passwordProtected READ passwordProtected CONSTANT)
    // The body in reading order: {kind: "text", html} and {kind: "picture",
    // url, alt, width, height}.
    Q_PROPERTY(QVariantList bodyPieces READ bodyPieces CONSTANT)

public:
    PostItem() = default;
    // `site`: the address the body's relative links and pictures resolve against.
    PostItem(Post post, QString site) : m_post(std::move(post)), m_site(std::move(site)) {}

    qint64 id() const { return m_post.id; }
    QString title() const { return m_post.title; }
    QString date() const { return m_post.date; }
    QString image() const { return m_post.image.value_or(QString()); }
    QString link() const { return m_post.link; }
    QString contentHtml() const { return m_post.contentHtml; }
    // The post's link makes a URL the system can share.
    bool shareable() const;
    bool passwordProtected() const { return m_post.passwordProtected; }
    QVariantList bodyPieces() const;

private:
    Post m_post;
    QString m_site;
};

} // namespace tavelin::app
