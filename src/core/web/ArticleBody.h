#pragma once

#include <QList>
#include <QString>

namespace tavelin {

// An article's body cut at its pictures, so that the pictures can be shown
// in place between runs of styled text. Lesson and course bodies are shown
// whole, without pictures; only articles are cut.
struct BodyPiece {
    enum class Kind { text, picture };
    Kind kind = Kind::text;
    QString html;   // text: a run of the body's markup (its pictures hidden by the text view)
    QString url;    // picture: an absolute http or https address
    QString alt;    // picture: its alternative text, the name a screen reader gives it
    int width = 0;  // picture: the size its markup gives, 0 when none
    int height = 0;

    bool operator==(const BodyPiece &) const = default;
};

// The pieces in reading order. A picture is an <img> whose source, made
// absolute against `siteURL`, is an http or https address; any other stays
// in the text, where the text view hides it. Text between two pictures that
// shows nothing (only closing and opening tags) goes with the next run, so
// a run keeps the markup that starts it.
QList<BodyPiece> articlePieces(const QString &html, const QString &siteURL);

} // namespace tavelin
