/*
 * Shows the chat messages kept in the app model as a list model and sends the user's questions to
 * the site's answer service. m_ids mirrors the message ids last announced to views, so chatChanged
 * can tell a single appended message (one inserted row) from any other change (a reset). ask
 * appends the user's bubble, turns typing on and starts exchange, a coroutine that holds only
 * guarded pointers and appends the reply or an apology when it ends. The chips come from the last
 * message, and linkified turns addresses in answers into escaped HTML links.
 */
#include "assistant/Conversation.h"

#include "app/AppModel.h"
#include "assistant/ChatItems.h"
#include "common/Lang.h"
#include "router/Contact.h"
#include "text/TextDirection.h"

#include <QRegularExpression>

namespace tavelin::app {

Conversation::Conversation(QObject *parent) : QAbstractListModel(parent) {}

Conversation::Conversation(AppModel *model, QObject *parent) : QAbstractListModel(parent)
{
    setApp(model);
}

void Conversation::setApp(AppModel *app)
{
    // Setting the same model again does nothing, avoiding a needless reset.
    if (m_model == app)
        return;
    // Drops every connection from the old model to this object, so its chat changes no longer
    // reach this list.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    beginResetModel();
    m_model = app;
    m_ids.clear();
    if (app) {
        for (const ChatMessage &m : app->chat())
            m_ids.append(m.id);
        connect(app, &AppModel::chatChanged, this, &Conversation::chatChanged);
    }
    endResetModel();
    Q_EMIT countChanged();
    Q_EMIT chipsChanged();
    Q_EMIT appChanged();
    // An appear that came before any model left the flag set; it runs now, once, and the flag is
    // cleared.
    if (app && std::exchange(m_appeared, false))
        appear();
}

const QList<ChatMessage> &Conversation::messages() const
{
    static const QList<ChatMessage> none;
    // Without a model a static empty list is returned, so the reference stays valid for callers.
    return m_model ? m_model->chat() : none;
}

int Conversation::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

QVariant Conversation::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QList<ChatMessage> &chat = messages();
    // Guards rows that m_ids still announces but the model's list no longer has.
    if (index.row() >= chat.size())
        return {};
    const ChatMessage &m = chat[index.row()];
    switch (role) {
    case IdRole:
        return m.id.toString(QUuid::WithoutBraces);
    case FromUserRole:
        return m.fromUser;
    case TextRole:
        return m.text;
    case HtmlRole:
        // Each paragraph in its own direction (the marks are invisible).
        return linkified(TextDirection::forDisplay(m.text), m.fromUser);
    case RightToLeftRole:
        return rightToLeft(m.text);
    case LinksRole: {
        QVariantList out;
        for (const ChatLink &l : m.links)
            out.append(QVariant::fromValue(ChatLinkItem{l.label, l.url, l.kind}));
        return out;
    }
    case CardsRole: {
        QVariantList out;
        for (const ChatCard &c : m.cards)
            out.append(QVariant::fromValue(ChatCardItem{c.title, c.url, c.price, c.meta, c.buy}));
        return out;
    }
    }
    return {};
}

QHash<int, QByteArray> Conversation::roleNames() const
{
    return {{IdRole, "messageId"}, {FromUserRole, "fromUser"},   {TextRole, "text"}, {HtmlRole, "html"},
            {RightToLeftRole, "rightToLeft"}, {LinksRole, "links"}, {CardsRole, "cards"}};
}

void Conversation::chatChanged()
{
    const QList<ChatMessage> &chat = messages();
    // An appended message is one inserted row; anything else (a restart)
    // resets the column.
    bool appended = chat.size() == m_ids.size() + 1;
    // Example: ids [a, b] and chat [a, b, c] insert one row at 2; a restart giving [x] resets
    // instead.
    for (qsizetype i = 0; appended && i < m_ids.size(); ++i)
        appended = chat[i].id == m_ids[i];
    if (appended) {
        beginInsertRows({}, int(m_ids.size()), int(m_ids.size()));
        m_ids.append(chat.last().id);
        endInsertRows();
    } else {
        beginResetModel();
        m_ids.clear();
        for (const ChatMessage &m : chat)
            m_ids.append(m.id);
        endResetModel();
    }
    Q_EMIT countChanged();
    Q_EMIT chipsChanged();
}

void Conversation::setTyping(bool typing)
{
    if (m_typing == typing)
        return;
    m_typing = typing;
    Q_EMIT typingChanged();
    Q_EMIT chipsChanged();
}

QList<ChatChip> Conversation::chips() const
{
    const QList<ChatMessage> &chat = messages();
    // No chips while an answer is awaited, in an empty chat, or when the last message is the
    // user's.
    if (m_typing || chat.isEmpty() || chat.last().fromUser)
        return {};
    return chat.last().chips;
}

QVariantList Conversation::chipItems() const
{
    QVariantList out;
    for (const ChatChip &c : chips())
        out.append(QVariant::fromValue(ChatChipItem{c.label, c.intent, c.q}));
    return out;
}

void Conversation::appear()
{
    if (!m_model) {
        m_appeared = true;
        return;
    }
    if (m_model->chat().isEmpty())
        m_model->setChat({greeting()});
    // The fetch task is not awaited; it finishes on its own while the screen carries on.
    if (m_model->knownCourses().isEmpty())
        fetchCatalogue(m_model);
}

QCoro::Task<> Conversation::fetchCatalogue(QPointer<AppModel> model)
{
    // Only so the router can recognise course links; a failure changes
    // nothing (they open as web pages).
    (void)co_await model->courses();
}

bool Conversation::canSend(const QString &input) const
{
    return !m_typing && !input.trimmed().isEmpty();
}

bool Conversation::send(const QString &input)
{
    if (!canSend(input))
        return false;
    // The trimmed text is both what is sent and what the user's bubble shows.
    const QString trimmed = input.trimmed();
    ask(trimmed, QString(), trimmed);
    return true;
}

void Conversation::tapChip(int index)
{
    // The index is checked against the chips offered at the moment of the tap.
    const QList<ChatChip> offered = chips();
    if (index < 0 || index >= offered.size())
        return;
    const ChatChip chip = offered[index];
    // Example: a chip with no q and intent "prices" sends empty text with that intent and shows
    // its label; ask accepts it because the intent is not empty.
    ask(questionOf(chip), chip.intent, chip.label);
}

QString Conversation::questionOf(const ChatChip &chip)
{
    if (!chip.q.isEmpty())
        return chip.q;
    return chip.intent.isEmpty() ? chip.label : QString();
}

void Conversation::restart()
{
    if (m_model)
        m_model->setChat({greeting()});
}

Conversation::History Conversation::historyOf(const QList<ChatMessage> &chat)
{
    History out;
    // Example: 10 messages give indices 2 to 9; 3 messages give all three.
    for (qsizetype i = std::max<qsizetype>(0, chat.size() - historyLength); i < chat.size(); ++i)
        out.append({chat[i].fromUser ? u"user"_qs : u"assistant"_qs, chat[i].text});
    return out;
}

ChatMessage Conversation::apology()
{
    ChatMessage m;
    m.id = QUuid::createUuid();
    m.fromUser = false;
    m.text = L::pick(u"حصلت مشكلة. جرّب تاني، أو كلّمنا على واتساب."_qs,
                     u"Something went wrong. Try again, or message us on WhatsApp."_qs);
    // WhatsApp link with no typed text, fully encoded.
    m.links = {ChatLink{L::pick(u"واتساب"_qs, u"WhatsApp"_qs), Contact::whatsapp(QString()).toString(QUrl::FullyEncoded),
                        u"whatsapp"_qs}};
    return m;
}

void Conversation::ask(QString text, QString intent, QString shown)
{
    if (m_typing || (text.isEmpty() && intent.isEmpty()) || !m_model)
        return;
    // Taken before the question is appended, so the history holds only earlier messages and the
    // question travels as text.
    History history = historyOf(m_model->chat());
    ChatMessage question;
    question.id = QUuid::createUuid();
    question.fromUser = true;
    question.text = std::move(shown);
    m_model->appendChat(std::move(question));
    setTyping(true);
    // The returned task is discarded; the coroutine goes on by itself after ask returns.
    exchange(m_model, this, std::move(text), std::move(intent), std::move(history));
}

QCoro::Task<> Conversation::exchange(QPointer<AppModel> model, QPointer<Conversation> self, QString text,
                                     QString intent, History history)
{
    // Not tied to the screen: the answer joins the conversation even when
    // the screen was left, rebuilt or restarted meanwhile.
    const SiteApi site = model->site();
    Result<ChatMessage> reply = co_await site.ask(std::move(text), std::move(intent), std::move(history), L::lang());
    // The model may be gone after the wait; the guarded pointer is then null and the reply is
    // dropped.
    if (model)
        model->appendChat(reply ? std::move(reply).value() : apology());
    // The screen object may also be gone by now, and then typing is simply left alone.
    if (self)
        self->setTyping(false);
}

namespace {

QString escaped(QStringView text)
{
    QString out = text.toString().toHtmlEscaped();
    // Escaping comes first so the inserted <br> tags stay markup.
    out.replace(u'\n', u"<br>"_qs);
    return out;
}

// Web addresses in free text: with a scheme, or starting "www.". Closing
// punctuation right after an address belongs to the sentence.
const QRegularExpression &addressPattern()
{
    // Direction marks and isolates around a paragraph end an address too.
    static const QRegularExpression re(uR"((?:\bhttps?://|\bwww\.)[^\s<>"\x{200E}\x{200F}\x{202A}-\x{202E}\x{2066}-\x{2069}]+)"_qs,
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QStringView withoutTrailingPunctuation(QStringView match)
{
    static const QString trailing = u".,;:!?)]}'\"،؛؟»…"_qs;
    while (!match.isEmpty() && trailing.contains(match.last())) {
        // A closing bracket that closes one inside the address stays.
        if (match.last() == u')' && match.count(u'(') >= match.count(u')'))
            break;
        match.chop(1);
    }
    return match;
}

} // namespace

QString Conversation::linkified(const QString &text, bool fromUser)
{
    if (fromUser)
        return escaped(text);
    QString out;
    qsizetype at = 0;
    auto it = addressPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QStringView address = withoutTrailingPunctuation(m.capturedView());
        if (address.isEmpty())
            continue;
        const QString target = address.startsWith(u"www.", Qt::CaseInsensitive) ? u"http://"_qs + address.toString()
                                                                                 : address.toString();
        const QUrl url(target, QUrl::StrictMode);
        // An invalid address is not linked; since `at` stays put, it is escaped as ordinary text
        // with the next piece.
        if (!url.isValid())
            continue;
        // The plain text between the previous link and this one, escaped.
        out += escaped(QStringView(text).mid(at, m.capturedStart() - at));
        out += u"<a href=\""_qs + url.toString(QUrl::FullyEncoded).toHtmlEscaped() + u"\">"_qs + escaped(address)
               + u"</a>"_qs;
        // Moves past only the kept part, so the chopped punctuation is escaped as ordinary text
        // next.
        at = m.capturedStart() + address.size();
    }
    out += escaped(QStringView(text).mid(at));
    return out;
}

bool Conversation::rightToLeft(const QString &text)
{
    return isRightToLeft(text);
}

} // namespace tavelin::app
