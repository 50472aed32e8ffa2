#pragma once

// The reading direction of text the site writes (titles, excerpts, names,
// messages, article paragraphs). The site mixes languages freely: an Arabic
// title may open with a Latin word ("VO2max يعني إيه؟"), an English article
// may sit on an Arabic page. Each paragraph reads in its own direction,
// judged by the whole paragraph rather than by its first letter; where it
// starts on screen stays with the app's language (the views align it).

#include <QList>
#include <QString>
#include <QStringView>

namespace tavelin::TextDirection {

// Right to left when the paragraph's right-to-left letters (Arabic, Hebrew
// and the other scripts written that way) outnumber its other letters; left
// to right when they do not. A paragraph without letters (digits, symbols,
// emoji, nothing) reads as `neutral`, the app's own direction.
bool rightToLeft(QStringView paragraph, bool neutral);

// The paragraphs of a text: the pieces between line feeds (a carriage return
// before one belongs to the break) and paragraph separators.
QList<QStringView> paragraphs(QStringView text);

// Which way a plain-text view lays the text out by itself: its first strong
// letter decides (left to right when it has none). Directional isolates are
// skipped, as the layout skips them.
bool firstStrongRightToLeft(QStringView text);

// The text as a plain-text view should be given it for every paragraph to
// read in its own direction. A view lays out all of its lines in one
// direction, the one of its first strong letter; so the text leads with a
// mark of its direction (that of its first paragraph with letters) where that
// letter would decide otherwise, and a paragraph that reads the other way is
// isolated in its direction. Paragraphs without letters follow the text; a
// text without letters comes back as it is, as does text that already reads
// right (most of it). Marks and isolates are invisible.
QString forDisplay(QStringView text);

// True for the invisible direction controls `forDisplay` adds (marks,
// embeddings, overrides and isolates).
bool isDirectionControl(char32_t c);

} // namespace tavelin::TextDirection
