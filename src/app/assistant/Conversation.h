#pragma once

#include "app/AppModel.h"
#include "site/Chat.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <utility>

namespace tavelin::app {

// The assistant screen's side of the conversation. The messages live in the
// app model (they outlive the screen and a change of language); this object
// holds what belongs to one showing of the screen, `typing`, and the rules:
// what is sent with a question, which chips are offered, what an answer's
// failure turns into. As a list model it is the message column.
class Conversation : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The app model, which holds the messages; nothing shows before it is set.
    Q_PROPERTY(tavelin::AppModel *app READ app WRITE setApp NOTIFY appChanged)
    Q_PROPERTY(bool typing READ typing NOTIFY typingChanged)
    // The chips under the last answer; none while waiting or after a
    // question.
    Q_PROPERTY(QVariantList chips READ chipItems NOTIFY chipsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, FromUserRole, TextRole, HtmlRole, RightToLeftRole, LinksRole, CardsRole };

    using History = QList<std::pair<QString, QString>>;
    static constexpr int historyLength = 8;

    explicit Conversation(QObject *parent = nullptr);
    Conversation(AppModel *model, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_ids.size()); }

    AppModel *app() const { return m_model; }
    void setApp(AppModel *app);

    bool typing() const { return m_typing; }
    QList<ChatChip> chips() const;
    QVariantList chipItems() const;

    // Each time the screen appears: the greeting on a first visit, and the
    // catalogue (so course links in answers open natively) when none is
    // known yet. A failing catalogue fetch is ignored.
    Q_INVOKABLE void appear();
    // Sends typed text. False (the text stays in the composer) when it is
    // blank or an answer is still awaited.
    Q_INVOKABLE bool send(const QString &input);
    Q_INVOKABLE bool canSend(const QString &input) const;
    Q_INVOKABLE void tapChip(int index);
    // A new greeting in place of the conversation. An answer still on its
    // way is appended after it when it comes.
    Q_INVOKABLE void restart();

    // Asks the answer service: `text` and `intent` are sent, `shown` is the
    // user's bubble. Nothing while an answer is awaited, nor when both text
    // and intent are empty.
    void ask(QString text, QString intent, QString shown);

    // The last `historyLength` messages as (role, text), oldest first.
    static History historyOf(const QList<ChatMessage> &chat);
    // What a chip sends as the question: its own `q`, else nothing when it
    // has an intent, else its label.
    static QString questionOf(const ChatChip &chip);
    // The assistant's own answer when the exchange fails.
    static ChatMessage apology();
    // The message text as styled text: web addresses in the assistant's
    // messages become links; the user's text stays plain.
    Q_INVOKABLE static QString linkified(const QString &text, bool fromUser);
    Q_INVOKABLE static bool rightToLeft(const QString &text);

Q_SIGNALS:
    void appChanged();
    void typingChanged();
    void chipsChanged();
    void countChanged();

private:
    void chatChanged();
    void setTyping(bool typing);
    const QList<ChatMessage> &messages() const;
    static QCoro::Task<> exchange(QPointer<AppModel> model, QPointer<Conversation> self, QString text, QString intent,
                                  History history);
    static QCoro::Task<> fetchCatalogue(QPointer<AppModel> model);

    QPointer<AppModel> m_model;
    QList<QUuid> m_ids; // the rows as last announced to views
    bool m_typing = false;
    bool m_appeared = false; // on screen before the model came
};

} // namespace tavelin::app
